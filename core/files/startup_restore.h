#pragma once
#include "core/files/settings_layout.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>

namespace vr {

class WaybillModel;

struct StartupInputs {
    QString settingsFile;
    QString dataFolder;           // the saved waybills; may not exist yet
    bool optionOffExists = false; // optionoff.txt lies in the program folder
    QDate today;
    QStringList printers;   // the printer list, in the platform's order
    QString currentPrinter; // the system's default printer
    // Runs when there is no settings file yet: fills in the paper boxes for the current
    // printer without saying anything. May be empty.
    std::function<void()> silentPaperCheck;
};

// What an editor does to its waybill before the window is first shown: fill the printer list,
// bring back the last waybill and the settings (or detect the paper on a first start), and fill
// in today's date unless the user chose not to. Temporary files that a killed write left beside
// the settings file or in the data folder are removed first.
//
// A settings file that is there but cannot be read (no permission, a pipe, far too long) starts
// the editor as a first start would, and is kept beside itself as "<name>.bak" before anything
// can write over it. Returns what the user must be told about that once the window is shown;
// empty when there is nothing to tell.
QString restoreAtStart(WaybillModel& model, const SettingsLayout& layout, const StartupInputs& in);

// The file an unreadable settings file is kept as: its name followed by ".bak", one generation.
QString keptSettingsFile(const QString& settingsFile);

// What closing the window does: store the settings and the waybill on screen. False when the
// file could not be written; the previous file is then left as it was. A settings file that
// cannot be read is never written over: it is kept aside first, and when that fails nothing is
// written.
bool storeAtClose(const WaybillModel& model, const SettingsLayout& layout,
                  const QString& settingsFile);

} // namespace vr
