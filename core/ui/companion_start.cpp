#include "core/ui/companion_start.h"

#include "core/link/delivery_note.h"
#include "core/model/waybill_model.h"
#include "core/ui/field_marks.h"
#include "platform/base/folders.h"
#include "platform/bus/remote_key_sender.h"
#include "platform/widgets/dialogs.h"
#include "platform/widgets/manual.h"
#include "platform/widgets/shell.h"
#include "version.h"

#include <QDir>
#include <QFileInfo>

namespace vr {

bool startCompanion(const link::Companion& companion, const QStringList& arguments,
                    Dialogs& dialogs, Shell& shell, const QString& programFolder) {
    const QString program = link::companionProgramPath(programFolder, companion);
    if (!QFileInfo(program).isFile()) {
        const auto answer = dialogs.message(link::companionMessageTitle(),
                                            link::companionMissingMessage(companion, versionMajor),
                                            Dialogs::Icon::Warning, Dialogs::Buttons::YesNo);
        if (answer == Dialogs::Answer::Yes)
            openMakerPage(shell, dialogs, link::companionMessageTitle());
        return false;
    }
    // A file that is there but is no program the system can run (no run bit, not a program at
    // all) would otherwise leave the user waiting for a window that never comes.
    if (!shell.startProgram(program, arguments)) {
        dialogs.message(
            link::companionMessageTitle(),
            link::companionNotStartedMessage(companion, QDir::toNativeSeparators(program)),
            Dialogs::Icon::Warning, Dialogs::Buttons::Ok);
        return false;
    }
    if (!companion.windowTitle.isEmpty()) {
        bus::sendActivation(companion.windowTitle);
        bus::sendRemoteKey(companion.windowTitle, companion.remoteKey);
    }
    return true;
}

QString deliveryNoteNotWritten(const QString& path) {
    return QStringLiteral("セイカルに渡すファイルを保存できませんでした\r\n%1")
        .arg(QDir::toNativeSeparators(path));
}

void handToDeliveryNotes(const WaybillModel& model, Dialogs& dialogs, Shell& shell,
                         const Folders& folders) {
    if (!link::writeDeliveryNote(model, folders.perUserFolder)) {
        dialogs.message(model.kind().caption,
                        deliveryNoteNotWritten(folders.perUserFolder + QLatin1Char('/') +
                                               link::deliveryNoteFileName()),
                        Dialogs::Icon::Warning, Dialogs::Buttons::Ok);
        return;
    }
    tellUnstorable(dialogs, model.kind().caption, QStringLiteral("セイカルに渡すファイル"),
                   link::deliveryNoteLines(model));
    const link::Companion& notes = link::deliveryNotes();
    startCompanion(notes, notes.arguments, dialogs, shell, folders.programFolder);
}

} // namespace vr
