/*
 * Opens the manual file or the maker's page through the shell. When nothing opens it, an OK box
 * with the caller's title shows the path or address.
 */
#include "platform/widgets/manual.h"

#include "core/base/maker.h"
#include "platform/widgets/dialogs.h"
#include "platform/widgets/shell.h"

#include <QDir>
#include <QUrl>

namespace vr {

QString manualPath(const QString& programFolder) {
    // cleanPath collapses doubled separators and dot segments, so a folder given with a trailing
    // slash still gives one clean path.
    return QDir::cleanPath(QDir(programFolder).filePath(QStringLiteral("vrparcel.htm")));
}

void openManual(Shell& shell, Dialogs& dialogs, const QString& programFolder,
                const QString& title) {
    const QString path = manualPath(programFolder);
    if (shell.openUrl(QUrl::fromLocalFile(path)))
        return;
    dialogs.message(title,
                    QStringLiteral("説明書を開くプログラムが見つかりません。\r\n"
                                   "次のファイルをブラウザで開いて下さい。\r\n%1")
                        .arg(QDir::toNativeSeparators(path)),
                    Dialogs::Icon::Information, Dialogs::Buttons::Ok);
}

void openMakerPage(Shell& shell, Dialogs& dialogs, const QString& title) {
    const QUrl page = makerWebPage();
    if (shell.openUrl(page))
        return;
    dialogs.message(title,
                    QStringLiteral("ホームページを開くプログラムが見つかりません。\r\n"
                                   "次のアドレスをブラウザで開いて下さい。\r\n%1")
                        .arg(page.toString()),
                    Dialogs::Icon::Information, Dialogs::Buttons::Ok);
}

} // namespace vr
