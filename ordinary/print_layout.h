#pragma once
#include "core/print/print_layout.h"

namespace vr::ordinary {

// The paper format of the ordinary form, in print order.
const PrintLayout& printLayout();

} // namespace vr::ordinary
