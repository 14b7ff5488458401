#pragma once
#include <QString>

namespace vr {

// The user's desktop folder as the desktop names it (the XDG desktop folder on Linux) when that
// folder exists; the home folder otherwise.
QString desktopFolder();

} // namespace vr
