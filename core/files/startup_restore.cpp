#include "core/files/startup_restore.h"

#include "core/files/settings_reader.h"
#include "core/files/settings_writer.h"
#include "core/model/waybill_model.h"
#include "platform/base/whole_file.h"

#include <QDir>
#include <QFileInfo>

namespace vr {

namespace {

QString shown(const QString& path) {
    return QDir::toNativeSeparators(path);
}

// Something is at the path that is not a folder and that the reader cannot take: a file the
// user cannot read, a pipe or a device, or a file far too long to be a settings file. A missing
// file is not one, nor is a link that points nowhere (writing replaces only the link).
bool holdsUnreadableFile(const QString& settingsFile) {
    if (QFileInfo(settingsFile).isDir())
        return false;
    const FileReadResult result = readWholeFile(settingsFile).result;
    return result != FileReadResult::Read && result != FileReadResult::Missing;
}

void removeLeftovers(const StartupInputs& in) {
    const QFileInfo settings(in.settingsFile);
    removeWriteLeftovers(settings.absolutePath(), settings.fileName());
    if (!in.dataFolder.isEmpty() && QFileInfo(in.dataFolder).isDir())
        removeWriteLeftovers(in.dataFolder);
}

} // namespace

QString keptSettingsFile(const QString& settingsFile) {
    return settingsFile + QStringLiteral(".bak");
}

QString restoreAtStart(WaybillModel& model, const SettingsLayout& layout, const StartupInputs& in) {
    model.setPrinters(in.printers, in.currentPrinter);
    removeLeftovers(in);
    QString notice;
    SettingsReadResult read = SettingsReadResult::Missing;
    if (!QFileInfo(in.settingsFile).isDir()) {
        read = readSettingsFile(model, in.settingsFile, layout, StoredFile::SettingsFile,
                                in.optionOffExists);
    }
    if (read == SettingsReadResult::Unreadable) {
        // The close would write this run's waybill over the user's file: it is moved aside now,
        // while nothing has been written yet.
        const QString kept = keptSettingsFile(in.settingsFile);
        notice =
            replaceByRename(in.settingsFile, kept)
                ? QStringLiteral("設定ファイル %1 を読めなかったため、%2 として残しました。")
                      .arg(shown(in.settingsFile), shown(kept))
                : QStringLiteral("設定ファイル %1 を読めませんでした。終了時にも上書きしません。")
                      .arg(shown(in.settingsFile));
    }
    if (read != SettingsReadResult::Read && in.silentPaperCheck)
        in.silentPaperCheck();
    if (!model.autoDay())
        model.fillAcceptanceDate(in.today);
    return notice;
}

bool storeAtClose(const WaybillModel& model, const SettingsLayout& layout,
                  const QString& settingsFile) {
    if (holdsUnreadableFile(settingsFile) &&
        !replaceByRename(settingsFile, keptSettingsFile(settingsFile)))
        return false;
    return writeSettingsFile(model, settingsFile, layout);
}

} // namespace vr
