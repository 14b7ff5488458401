#pragma once
#include "core/files/settings_layout.h"

namespace vr::cod {

// The cash-on-delivery settings file yuuP_D.ini, which every saved waybill of this kind shares:
// 110 lines, the last waybill and the settings panel's values.
const SettingsLayout& settingsLayout();

} // namespace vr::cod
