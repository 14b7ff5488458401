// vrparcel: the suite's entry program. Without arguments it shows the kinds of waybill to choose
// from; started by a companion with a command line, it hands the start on to the editor the
// command line names and ends without a window.
#include "launcher/launcher_folders.h"
#include "launcher/launcher_window.h"
#include "launcher/relay.h"
#include "platform/widgets/dialogs.h"
#include "platform/widgets/qt_texts.h"

#include <QApplication>
#include <QFont>
#include <QStringList>

int main(int argc, char* argv[]) {
    // The command line is read before Qt takes its own options out of it.
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);

    using namespace vr::launcher;
    if (!arguments.isEmpty()) {
        QCoreApplication app(argc, argv);
        const auto folders = LauncherFolders::prepare(vr::FolderInputs::fromSystem());
        relay(arguments.join(QLatin1Char(' ')), readProgramList(folders.programListFile()),
              folders.programFolder);
        return 0;
    }

    QApplication app(argc, argv);
    vr::installJapaneseQtTexts();
    QFont::insertSubstitution(QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("IPAPGothic"));
    QFont::insertSubstitution(QStringLiteral("ＭＳ Ｐ明朝"), QStringLiteral("IPAPMincho"));
    const auto folders = LauncherFolders::prepare(vr::FolderInputs::fromSystem());
    vr::QtDialogs dialogs;
    LauncherWindow window(folders, readProgramList(folders.programListFile()), dialogs);
    dialogs.setOwner(&window);
    window.showCentred();
    return app.exec();
}
