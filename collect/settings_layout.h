#pragma once
#include "core/files/settings_layout.h"

namespace vr::collect {

// The freight-collect settings file yuuP_C.ini, shared by every saved freight-collect waybill:
// the ordinary file's 71 lines with the seven size buttons after the acceptance kind, 78 lines.
const SettingsLayout& settingsLayout();

} // namespace vr::collect
