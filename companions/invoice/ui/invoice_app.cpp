#include "companions/invoice/ui/invoice_app.h"

#include "companions/invoice/print/document_print.h"
#include "companions/invoice/ui/invoice_window.h"
#include "core/base/folders.h"
#include "platform/bus/remote_key_listener.h"
#include "platform/bus/remote_key_sender.h"
#include "platform/qt/fonts.h"
#include "platform/qt/termination_signals.h"
#include "platform/widgets/dialogs.h"
#include "platform/widgets/qt_texts.h"

#include <QApplication>
#include <QTimer>

namespace vr::invoice {

namespace {

const QString takeUpKey = QStringLiteral("122_1");

} // namespace

int runInvoiceWindow(int argc, char** argv) {
    QApplication app(argc, argv);
    // From here on a logout or a kill is held until the window can close the normal way.
    TerminationSignals termination;
    QApplication::setApplicationDisplayName(InvoiceWindow::caption());
    const bool fromEditor = app.arguments().mid(1).contains(QStringLiteral("YuuPac"));
    // One window is enough: a second start hands its work to the first one and ends.
    if (bus::sendActivation(InvoiceWindow::caption()) == bus::SendResult::Answered) {
        if (fromEditor)
            bus::sendRemoteKey(InvoiceWindow::caption(), takeUpKey);
        return 0;
    }
    installJapaneseQtTexts();
    installFontSubstitutes();

    const FolderInputs in = FolderInputs::fromSystem();
    const InvoiceWindowFolders folders{perUserFolder(in), rootFolder(in.driveRoot),
                                       defaultPdfFolder()};
    ensurePerUserFolder(folders.perUserFolder);

    QtDialogs dialogs;
    InvoiceWindow window(folders, dialogs);
    dialogs.setOwner(&window);

    bus::RemoteKeyListener remoteKeys;
    QObject::connect(&remoteKeys, &bus::RemoteKeyListener::keyArrived, &window,
                     [&window](const QString& text) {
                         if (text == takeUpKey)
                             window.takeUpWaybill();
                     });
    QObject::connect(&remoteKeys, &bus::RemoteKeyListener::activationRequested, &window, [&window] {
        window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
        window.raise();
        window.activateWindow();
    });
    QObject::connect(&termination, &TerminationSignals::terminationRequested, &window,
                     &InvoiceWindow::closeUnattended);
    remoteKeys.listen(InvoiceWindow::caption());
    window.show();
    // Started by an editor: its key may have come before this window listened, so the waybill
    // it wrote is taken up now (the key arriving after it changes nothing).
    if (fromEditor)
        QTimer::singleShot(0, &window, &InvoiceWindow::takeUpWaybill);
    const int code = app.exec();
    remoteKeys.stop();
    return code;
}

} // namespace vr::invoice
