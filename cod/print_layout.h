#pragma once
#include "core/print/print_layout.h"

namespace vr::cod {

// The paper format of the cash-on-delivery form, in print order.
const PrintLayout& printLayout();

} // namespace vr::cod
