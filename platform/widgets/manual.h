#pragma once
#include <QString>

namespace vr {

class Dialogs;
class Shell;

// The manual page lies beside the programs; the launcher and every editor open the same one.
QString manualPath(const QString& programFolder);

// Opens the manual with the desktop's handler for web pages. When the desktop has none, the
// user is told where the page lies so that it can be opened by hand; the message carries the
// given title.
void openManual(Shell& shell, Dialogs& dialogs, const QString& programFolder, const QString& title);

// Opens the maker's web page the same way; without a handler the user is given its address.
void openMakerPage(Shell& shell, Dialogs& dialogs, const QString& title);

} // namespace vr
