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
// in today's date unless the user chose not to.
void restoreAtStart(WaybillModel& model, const SettingsLayout& layout, const StartupInputs& in);

// What closing the window does: store the settings and the waybill on screen. False when the
// file could not be written; the previous file is then left as it was.
bool storeAtClose(const WaybillModel& model, const SettingsLayout& layout,
                  const QString& settingsFile);

} // namespace vr
