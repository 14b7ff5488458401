#include "core/ui/editor_app.h"

#include "core/base/folders.h"
#include "core/files/startup_restore.h"
#include "core/link/companions.h"
#include "core/model/waybill_model.h"
#include "core/ui/address_book_link.h"
#include "core/ui/field_marks.h"
#include "core/ui/main_window.h"
#include "core/ui/print_commands.h"
#include "core/ui/settings_at_close.h"
#include "core/ui/startup_trace.h"
#include "platform/bus/remote_key_listener.h"
#include "platform/bus/remote_key_sender.h"
#include "platform/qt/fonts.h"
#include "platform/qt/printers.h"
#include "platform/qt/termination_signals.h"
#include "platform/widgets/dialogs.h"
#include "platform/widgets/qt_texts.h"
#include "platform/widgets/shell.h"

#include <QApplication>
#include <QDate>
#include <QFileInfo>

namespace vr {

void prepareEditorApplication() {
    installJapaneseQtTexts();
    installFontSubstitutes();
    QApplication::setStyle(QStringLiteral("Fusion"));
    QApplication::setFont(QFont(QStringLiteral("ＭＳ Ｐゴシック"), 9));
    // No application display name: the desktop would add it to every title (" — " and the
    // caption after 削除 or 口座番号). The main window carries the caption as its own title.
}

int runEditor(const EditorKind& kind, int argc, char** argv) {
    startupMark("main");
    QApplication app(argc, argv);
    startupMark("application");
    // From here on a logout or a kill is held until the window can close the normal way.
    TerminationSignals termination;
    // An editor that is already running comes to the front instead: two windows would each store
    // their own waybill in the one settings file. Only a hand-over from the address book opens a
    // second window, since its import needs a fresh start.
    const bool handOver =
        QCoreApplication::arguments().mid(1) == QStringList{QStringLiteral("napp5")};
    if (!handOver && bus::sendActivation(kind.caption) == bus::SendResult::Answered)
        return 0;
    startupMark("activation asked");
    prepareEditorApplication();
    startupMark("style and typefaces");

    const Folders folders =
        resolveFolders(FolderInputs::fromSystem(), kind.dataSubfolder, kind.settingsFileName);
    ensurePerUserFolder(folders.perUserFolder);
    link::removeExchangeLeftovers(folders.perUserFolder);
    const bool optionOff =
        QFileInfo::exists(folders.programFolder + QStringLiteral("/optionoff.txt"));

    WaybillModel model(kind);
    startupMark("folders and model");
    DesktopShell shell;
    QtDialogs dialogs;
    WindowServices services{dialogs, shell, folders, optionOff, defaultPdfFolder()};
    services.completeAfterFirstPaint = true;
    MainWindow window(model, services);
    dialogs.setOwner(&window);
    startupMark("window built");

    // Remote keys reach the window from the start of its loading until its closing begins.
    bus::RemoteKeyListener remoteKeys;
    QObject::connect(&remoteKeys, &bus::RemoteKeyListener::keyArrived, &window,
                     [&window](const QString& text) { window.keyDownHandler().remoteKey(text); });
    QObject::connect(&remoteKeys, &bus::RemoteKeyListener::activationRequested, &window, [&window] {
        window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
        window.raise();
        window.activateWindow();
    });
    remoteKeys.listen(kind.caption);
    if (remoteKeys.tookOverLiveWindow())
        window.openBesideAnother();
    startupMark("remote keys listening");

    StartupInputs startup;
    startup.settingsFile = folders.settingsFile;
    startup.dataFolder = folders.dataFolder;
    startup.optionOffExists = optionOff;
    startup.today = QDate::currentDate();
    // The printers are asked for with the rest of the window, after its first paint; so is the
    // paper check of a first start.
    startup.printersLater = true;
    bool paperCheckDue = false;
    startup.silentPaperCheck = [&paperCheckDue] { paperCheckDue = true; };
    const QString notice = restoreAtStart(model, *kind.settingsLayout, startup);
    startupMark("waybill restored");
    const auto learnPrinters = [&window, &model, &paperCheckDue] {
        model.learnPrinters(installedPrinterNames(), defaultPrinterName());
        if (paperCheckDue)
            window.printCommands()->silentPaperCheck();
        startupMark("printer list");
    };
    if (window.isComplete())
        learnPrinters();
    else
        QObject::connect(&window, &MainWindow::completed, &window, learnPrinters);
    SettingsAtClose settingsAtClose(window.context(), *kind.settingsLayout);
    settingsAtClose.noteStart();
    // The address book's hand-over comes last; without its version marker the editor ends here,
    // before the window is shown and before anything could store the settings.
    if (handOver && !importAtStart(window))
        return 0;

    // Every way the window closes stores the waybill; a failed write is told, and never keeps
    // the window open.
    QObject::connect(&window, &MainWindow::closing, &window, [&] {
        remoteKeys.stop();
        // Said once the file holds the waybill, before the window goes.
        if (settingsAtClose.store())
            tellUnstorable(window.context(), QStringLiteral("設定ファイル"), storedTexts(model));
    });
    QObject::connect(&termination, &TerminationSignals::terminationRequested, &window,
                     &QWidget::close);

    window.show();
    startupMark("window shown");
    // Told once the window is up (a settings file that could not be read was kept aside).
    if (!notice.isEmpty()) {
        QMetaObject::invokeMethod(
            &window, [&window, notice] { window.context().warn(notice); }, Qt::QueuedConnection);
    }
    return app.exec();
}

} // namespace vr
