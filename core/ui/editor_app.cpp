#include "core/ui/editor_app.h"

#include "core/model/waybill_model.h"
#include "core/ui/main_window.h"
#include "platform/base/folders.h"
#include "platform/qt/dialogs.h"
#include "platform/qt/fonts.h"
#include "platform/qt/shell.h"

#include <QApplication>
#include <QDate>

namespace vr {

int runEditor(const EditorKind& kind, int argc, char** argv) {
    QApplication app(argc, argv);
    installFontSubstitutes();
    QApplication::setStyle(QStringLiteral("Fusion"));
    QApplication::setFont(QFont(QStringLiteral("ＭＳ Ｐゴシック"), 9));
    QApplication::setApplicationDisplayName(kind.caption);

    const Folders folders =
        resolveFolders(FolderInputs::fromSystem(), kind.dataSubfolder, kind.settingsFileName);
    ensurePerUserFolder(folders.perUserFolder);

    WaybillModel model(kind);
    DesktopShell shell;
    QtDialogs dialogs;
    MainWindow window(model, WindowServices{dialogs, shell, folders});
    dialogs.setOwner(&window);

    if (!model.autoDay())
        model.fillAcceptanceDate(QDate::currentDate());

    window.show();
    return app.exec();
}

} // namespace vr
