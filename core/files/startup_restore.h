#pragma once
#include "core/base/whole_file.h"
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
    // The printer list is asked for once the window is painted (WaybillModel::awaitPrinters):
    // printers and currentPrinter are not used, and the settings' printer waits for the list.
    bool printersLater = false;
    // Runs when there is no settings file yet: fills in the paper boxes for the current
    // printer without saying anything. May be empty.
    std::function<void()> silentPaperCheck;
};

// What an editor does to its waybill before the window is first shown: fill the printer list (or
// wait for it), bring back the last waybill and the settings (or detect the paper on a first
// start), and fill in today's date unless the user chose not to. Temporary files that a killed
// write left beside the settings file or in the data folder are removed first.
//
// A settings file that is there but cannot be read (no permission, a pipe, far too long) starts
// the editor as a first start would, and is kept beside itself under the first free name of
// "<name>.bak", "<name>.bak1", ... before anything can write over it. Returns what the user must
// be told about that (the name it is kept as) once the window is shown; empty when there is
// nothing to tell.
QString restoreAtStart(WaybillModel& model, const SettingsLayout& layout, const StartupInputs& in);

// The name of the kept copy `generation` of an unreadable settings file: its name followed by
// ".bak" for the first, ".bak1", ".bak2", ... for the later ones.
QString keptSettingsFile(const QString& settingsFile, int generation = 0);

// What the settings file is at one moment: whether it could be read, and a digest of its bytes.
// Another window of the same editor that closed since changes it.
struct SettingsFileState {
    FileReadResult result = FileReadResult::Missing;
    QByteArray digest;
    bool operator==(const SettingsFileState&) const = default;
};
SettingsFileState settingsFileState(const QString& settingsFile);

// What closing the window does: store the settings and the waybill on screen. False when the
// file could not be written; the previous file is then left as it was, and `reason` (when given)
// says why in the user's words. A settings file that cannot be read is never written over: it is
// kept aside first under a free name, and when that fails nothing is written.
bool storeAtClose(const WaybillModel& model, const SettingsLayout& layout,
                  const QString& settingsFile, QString* reason = nullptr);

} // namespace vr
