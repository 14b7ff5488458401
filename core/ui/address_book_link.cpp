#include "core/ui/address_book_link.h"

#include "core/link/address_book.h"
#include "core/link/companions.h"
#include "core/model/waybill_model.h"
#include "core/ui/companion_start.h"
#include "core/ui/field_marks.h"
#include "core/ui/main_window.h"
#include "platform/base/folders.h"
#include "platform/base/maker.h"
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

void sendToAddressBook(const WaybillModel& model, Dialogs& dialogs, Shell& shell,
                       const Folders& folders) {
    if (!link::writeSendFile(model, folders.perUserFolder)) {
        dialogs.message(
            model.kind().caption,
            sendFileNotWritten(folders.perUserFolder + QLatin1Char('/') + link::sendFileName()),
            Dialogs::Icon::Warning, Dialogs::Buttons::Ok);
        return;
    }
    tellUnstorable(dialogs, model.kind().caption, QStringLiteral("ナモリスに渡すファイル"),
                   link::sendFileLines(model));
    const link::Companion& book = link::addressBook();
    startCompanion(book, book.arguments, dialogs, shell, folders.programFolder);
}

bool importAtStart(MainWindow& window, Dialogs& dialogs, Shell& shell, const Folders& folders) {
    if (!QFileInfo::exists(link::versionMarkerPath(folders.perUserFolder, versionMajor))) {
        const auto answer = dialogs.message(link::versionMismatchTitle(),
                                            link::versionMismatchMessage(versionMajor),
                                            Dialogs::Icon::Information, Dialogs::Buttons::YesNo);
        if (answer == Dialogs::Answer::Yes)
            shell.openUrl(makerWebPage());
        return false;
    }
    if (const auto group =
            link::importHandOver(window.model(), folders.perUserFolder, folders.rootFolder))
        window.enterGroupMode(*group);
    return true;
}

} // namespace vr
