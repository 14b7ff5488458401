#pragma once
#include <QString>

namespace vr {

// The user's desktop folder as the desktop names it (the XDG desktop folder on Linux); the home
// folder when the platform names none. The folder is not checked for existence here.
QString desktopFolder();

} // namespace vr
