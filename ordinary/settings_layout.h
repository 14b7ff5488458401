#pragma once
#include "core/files/settings_layout.h"

namespace vr::ordinary {

// The ordinary settings file yuuP04.ini, which every saved ordinary waybill shares: 71 lines, the
// last waybill and the settings panel's values, in the order the form has always stored them.
const SettingsLayout& settingsLayout();

} // namespace vr::ordinary
