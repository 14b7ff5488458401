// vrzip: ジッパロ, the postal-code search the editors start beside a postal-code box; or
// `vrzip --lookup TEXT` for scripts.
#include "companions/zip/lookup_command.h"
#include "companions/zip/zip_window.h"
#include "core/postal/postal_list.h"
#include "core/base/folders.h"
#include "platform/widgets/qt_texts.h"

#include <QApplication>
#include <QDir>
#include <QTextStream>

int main(int argc, char* argv[]) {
    // The command line is read before Qt takes its own options out of it.
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    using namespace vr;

    if (zip::isLookupCommand(arguments)) {
        QCoreApplication app(argc, argv);
        const FolderInputs in = FolderInputs::fromSystem();
        const auto list =
            postal::PostalList::load(QDir(in.programFolder).filePath(postal::postalListFileName()));
        QTextStream out(stdout), err(stderr);
        out.setEncoding(QStringConverter::Utf8);
        return zip::runLookup(arguments, list, out, err);
    }

    QApplication app(argc, argv);
    installJapaneseQtTexts();
    const FolderInputs in = FolderInputs::fromSystem();
    postal::PostalList list;
    // The list (some 8 MB) is read right after the window is first painted, so the window is
    // there at once and the code it was started with is listed a moment later.
    zip::ZipWindow window(
        [&]() -> const postal::PostalList& {
            list = postal::PostalList::load(
                QDir(in.programFolder).filePath(postal::postalListFileName()));
            return list;
        },
        zip::parseZipStart(arguments), perUserFolder(in));
    window.show();
    return app.exec();
}
