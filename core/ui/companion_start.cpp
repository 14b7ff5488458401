/*
 * Starts companion programs from the program folder, and hands the delivery-note companion its
 * file. startCompanion checks that the program file exists and tries to start it. It then signals
 * the program over the bus only when the companion has a window title. handToDeliveryNotes writes
 * its file first and reaches startCompanion only after the write succeeds, following the same
 * order as sendToAddressBook.
 */
#include "core/ui/companion_start.h"

#include "core/link/delivery_note.h"
#include "core/model/waybill_model.h"
#include "core/ui/editor_context.h"
#include "core/ui/field_marks.h"
#include "core/base/folders.h"
#include "platform/bus/remote_key_sender.h"
#include "platform/widgets/dialogs.h"
#include "platform/widgets/manual.h"
#include "platform/widgets/shell.h"
#include "version.h"

#include <QDir>
#include <QFileInfo>

namespace vr {

bool startCompanion(const link::Companion& companion, const QStringList& arguments,
                    const EditorContext& context) {
    Dialogs& dialogs = context.dialogs;
    Shell& shell = context.shell;
    const QString program = link::companionProgramPath(context.folders.programFolder, companion);
    // A missing file gets its own message and an offer of the maker's page. A file that exists but
    // will not start is reported with its path further on.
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
    // Activation comes before the remote key so the key reaches a window already brought forward.
    // A companion with no window title is sent neither.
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

void handToDeliveryNotes(const EditorContext& context) {
    const QString& perUser = context.folders.perUserFolder;
    // If writing fails, the user is warned with the file's full path, and nothing is checked or
    // started.
    if (!link::writeDeliveryNote(context.model, perUser)) {
        context.warn(
            deliveryNoteNotWritten(perUser + QLatin1Char('/') + link::deliveryNoteFileName()));
        return;
    }
    tellUnstorable(context, QStringLiteral("セイカルに渡すファイル"),
                   link::deliveryNoteLines(context.model));
    const link::Companion& notes = link::deliveryNotes();
    startCompanion(notes, notes.arguments, context);
}

} // namespace vr
