/*
 * Links the editor with the address-book companion in both directions. sendToAddressBook writes
 * the waybill to a hand-over file in the per-user folder and starts the companion only once the
 * write succeeds. importAtStart checks the companion's version marker before taking in what the
 * companion handed over at start-up.
 */
#include "core/ui/address_book_link.h"

#include "core/link/address_book.h"
#include "core/link/companions.h"
#include "core/model/waybill_model.h"
#include "core/ui/companion_start.h"
#include "core/ui/editor_context.h"
#include "core/ui/field_marks.h"
#include "core/ui/main_window.h"
#include "core/base/folders.h"
#include "core/base/maker.h"
#include "platform/widgets/dialogs.h"
#include "platform/widgets/shell.h"
#include "version.h"

#include <QDir>
#include <QFileInfo>

namespace vr {

QString sendFileNotWritten(const QString& path) {
    return QStringLiteral("ナモリスに渡すファイルを保存できませんでした\r\n%1")
        .arg(QDir::toNativeSeparators(path));
}

void sendToAddressBook(const EditorContext& context) {
    const QString& perUser = context.folders.perUserFolder;
    // The write comes first. If it fails, the user is warned and the function returns before any
    // lines are checked or the companion is started.
    if (!link::writeSendFile(context.model, perUser)) {
        context.warn(sendFileNotWritten(perUser + QLatin1Char('/') + link::sendFileName()));
        return;
    }
    tellUnstorable(context, QStringLiteral("ナモリスに渡すファイル"),
                   link::sendFileLines(context.model));
    const link::Companion& book = link::addressBook();
    startCompanion(book, book.arguments, context);
}

bool importAtStart(MainWindow& window) {
    const EditorContext& context = window.context();
    const Folders& folders = context.folders;
    // The marker's path depends on versionMajor, so a marker from another major version counts as
    // missing.
    if (!QFileInfo::exists(link::versionMarkerPath(folders.perUserFolder, versionMajor))) {
        const auto answer = context.dialogs.message(
            link::versionMismatchTitle(), link::versionMismatchMessage(versionMajor),
            Dialogs::Icon::Information, Dialogs::Buttons::YesNo);
        if (answer == Dialogs::Answer::Yes)
            context.shell.openUrl(makerWebPage());
        return false;
    }
    // The window turns to group mode only when the hand-over yields a group. The result is true in
    // either case.
    if (const auto group =
            link::importHandOver(window.model(), folders.perUserFolder, folders.rootFolder))
        window.enterGroupMode(*group);
    return true;
}

} // namespace vr
