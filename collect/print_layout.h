#pragma once
#include "core/print/print_layout.h"

namespace vr::collect {

// The paper format of the freight-collect form, in print order.
const PrintLayout& printLayout();

} // namespace vr::collect
