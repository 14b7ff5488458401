#include "apps/vrparcel-print/print_tool.h"
#include "platform/qt/fonts.h"

#include <QGuiApplication>
#include <QTextStream>

#include <cstdio>

namespace {

// The tool speaks only in its own one-line messages; Qt's notes about the session (no runtime
// folder, a painter that could not start) would only bury them.
void keepQuiet(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtCriticalMsg || type == QtFatalMsg) {
        std::fprintf(stderr, "%s\n", qPrintable(message));
    }
}

} // namespace

int main(int argc, char** argv) {
    qInstallMessageHandler(keepQuiet);
    // No window is ever shown: the printers and fonts need an application, not a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication app(argc, argv);
    vr::installFontSubstitutes();
    QTextStream out(stdout);
    QTextStream err(stderr);
    return vr::print_tool::run(QCoreApplication::arguments().mid(1), out, err);
}
