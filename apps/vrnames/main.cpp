/*
 * Starts the names book as a command-line run when the first argument begins with "--", otherwise
 * as its window; a command line that runCommandLine gives no exit code for falls through to the
 * window as well.
 */
#include "companions/names/book/command_line.h"
#include "companions/names/ui/names_app.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char** argv) {
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    if (!arguments.isEmpty() && arguments.front().startsWith(QLatin1String("--"))) {
        QCoreApplication app(argc, argv);
        QTextStream out(stdout), err(stderr);
        const auto folders = vr::names::BookFolders::from(vr::FolderInputs::fromSystem());
        if (const auto code = vr::names::runCommandLine(arguments, folders, out, err))
            return *code;
    }
    return vr::names::runNamesWindow(argc, argv);
}
