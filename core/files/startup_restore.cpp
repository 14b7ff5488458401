#include "core/files/startup_restore.h"

#include "core/files/settings_reader.h"
#include "core/files/settings_writer.h"
#include "core/model/waybill_model.h"

#include <QFileInfo>

namespace vr {

void restoreAtStart(WaybillModel& model, const SettingsLayout& layout, const StartupInputs& in) {
    model.setPrinters(in.printers, in.currentPrinter);
    if (QFileInfo(in.settingsFile).isFile()) {
        readSettingsFile(model, in.settingsFile, layout, StoredFile::SettingsFile,
                         in.optionOffExists);
    } else if (in.silentPaperCheck) {
        in.silentPaperCheck();
    }
    if (!model.autoDay())
        model.fillAcceptanceDate(in.today);
}

bool storeAtClose(const WaybillModel& model, const SettingsLayout& layout,
                  const QString& settingsFile) {
    return writeSettingsFile(model, settingsFile, layout);
}

} // namespace vr
