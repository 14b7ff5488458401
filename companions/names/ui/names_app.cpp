/*
 * Runs the address book as a single-instance program. A second start only signals the running
 * instance and exits. The first start prepares the book folders, clears what killed imports left,
 * builds the window and listens on the remote-key bus. Keys arriving on the bus are routed to the
 * window's take-up methods, and activation requests bring the window to the front.
 */
#include "companions/names/ui/names_app.h"

#include "companions/names/book/book_folders.h"
#include "companions/names/ui/names_window.h"
#include "platform/bus/remote_key_listener.h"
#include "platform/bus/remote_key_sender.h"
#include "platform/widgets/dialogs.h"
#include "platform/widgets/qt_texts.h"
#include "platform/widgets/shell.h"

#include "version.h"

#include <QApplication>
#include <QDir>
#include <QTimer>

namespace vr::names {

namespace {

const QString takeUpKey = QStringLiteral("123_1");
const QString postalResultKey = QStringLiteral("120_1");

} // namespace

int runNamesWindow(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationDisplayName(NamesWindow::caption());
    // Any argument after the program name equal to "napp5" marks a start from an editor.
    const bool fromEditor = app.arguments().mid(1).contains(QStringLiteral("napp5"));
    // One window is enough: a second start hands its work to the first one and ends.
    if (bus::sendActivation(NamesWindow::caption()) == bus::SendResult::Answered) {
        // When another instance answered, the editor's take-up key is passed on to it so that the
        // running window reads the waybill. This instance then ends.
        if (fromEditor)
            bus::sendRemoteKey(NamesWindow::caption(), takeUpKey);
        return 0;
    }
    installJapaneseQtTexts();

    const BookFolders folders = BookFolders::from(FolderInputs::fromSystem());
    const QStringList missing = prepareBookFolders(folders, versionMajor);
    // The leftovers are removed before any window exists, so no import of this instance can be
    // running yet.
    NameBook(folders.rootFolder).removeImportLeftovers();

    QtDialogs dialogs;
    DesktopShell shell;
    NamesWindow window(folders, dialogs, shell);
    // The dialogs get the window as owner only once it is built, because the window itself takes
    // the dialogs in its constructor.
    dialogs.setOwner(&window);

    bus::RemoteKeyListener remoteKeys;
    QObject::connect(&remoteKeys, &bus::RemoteKeyListener::keyArrived, &window,
                     [&window](const QString& text) {
                         if (text == takeUpKey)
                             window.takeUpSentWaybill();
                         else if (text == postalResultKey)
                             window.takeUpPostalResult();
                     });
    QObject::connect(&remoteKeys, &bus::RemoteKeyListener::activationRequested, &window, [&window] {
        // Only the minimized bit is cleared, so a maximized window comes back maximized.
        window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
        window.raise();
        window.activateWindow();
    });
    // Listening starts before the window is shown. The warning about missing folders comes after
    // show(), so it appears over the window.
    remoteKeys.listen(NamesWindow::caption());
    window.show();
    if (!missing.isEmpty()) {
        QStringList shown;
        for (const QString& path : missing)
            shown.append(QDir::toNativeSeparators(path));
        dialogs.message(NamesWindow::caption(),
                        QStringLiteral("次のフォルダーまたはファイルを作成できませんでした\n%1")
                            .arg(shown.join(u'\n')),
                        Dialogs::Icon::Warning, Dialogs::Buttons::Ok);
    }
    // Started by an editor: its key came before this window listened, so the waybill it wrote
    // is taken up now.
    if (fromEditor)
        QTimer::singleShot(0, &window, &NamesWindow::takeUpSentWaybill);
    const int code = app.exec();
    // The listener is stopped once the event loop has ended, while the window still exists.
    remoteKeys.stop();
    return code;
}

} // namespace vr::names
