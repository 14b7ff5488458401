#include "core/files/startup_restore.h"

#include "core/base/whole_file.h"
#include "core/base/write_failure.h"
#include "core/files/settings_reader.h"
#include "core/files/settings_writer.h"
#include "core/model/waybill_model.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>

#include <cerrno>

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

// No folder holds this many kept copies of one settings file; past it nothing more is kept.
constexpr int mostKeptCopies = 1000;

// Moves an unreadable settings file aside under the first free name of its kept copies: an
// earlier kept copy is the user's too and is never written over. Empty when it could not be moved;
// errno then says why.
QString keepAside(const QString& settingsFile) {
    for (int generation = 0; generation < mostKeptCopies; ++generation) {
        QString kept = keptSettingsFile(settingsFile, generation);
        if (renameWithoutReplacing(settingsFile, kept))
            return kept;
        if (errno != EEXIST)
            return QString();
    }
    errno = EEXIST;
    return QString();
}

} // namespace

QString keptSettingsFile(const QString& settingsFile, int generation) {
    return settingsFile + QStringLiteral(".bak") +
           (generation > 0 ? QString::number(generation) : QString());
}

SettingsFileState settingsFileState(const QString& settingsFile) {
    SettingsFileState state;
    const FileRead read = readWholeFile(settingsFile);
    state.result = read.result;
    if (read.result == FileReadResult::Read)
        state.digest = QCryptographicHash::hash(read.bytes, QCryptographicHash::Sha256);
    return state;
}

QString restoreAtStart(WaybillModel& model, const SettingsLayout& layout, const StartupInputs& in) {
    if (in.printersLater)
        model.awaitPrinters();
    else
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
        const QString kept = keepAside(in.settingsFile);
        notice =
            !kept.isEmpty()
                ? QStringLiteral("設定ファイル %1 を読めなかったため、%2 として残しました。")
                      .arg(shown(in.settingsFile), shown(kept))
                : QStringLiteral("設定ファイル %1 を読めませんでした。終了時にも上書きしません。")
                      .arg(shown(in.settingsFile));
    }
    if (read != SettingsReadResult::Read && in.silentPaperCheck)
        in.silentPaperCheck();
    if (!model.autoDay())
        model.fillAcceptanceDate(in.today);
    // The waybill as it came back is where undo stops.
    model.clearHistory();
    return notice;
}

bool storeAtClose(const WaybillModel& model, const SettingsLayout& layout,
                  const QString& settingsFile, QString* reason) {
    bool stored = !holdsUnreadableFile(settingsFile) || !keepAside(settingsFile).isEmpty();
    stored = stored && writeSettingsFile(model, settingsFile, layout);
    if (!stored && reason)
        *reason = writeFailureReason(errno);
    return stored;
}

} // namespace vr
