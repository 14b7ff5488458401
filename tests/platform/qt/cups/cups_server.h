#pragma once
// What the real-paper tests share about the private CUPS server cups_test.sh starts around them:
// its settings in the environment, its command-line tools, waiting for its queues to empty, and
// the widgets application the print runs need.
#include "platform/qt/fonts.h"
#include "tests/support/editor_process.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <string>

namespace vr::cups_testing {

// A setting cups_test.sh gives the test (CUPS_SERVER, VR_CUPS_WORK, VR_CUPS_RECORDED, ...).
inline QString env(const char* name) {
    return qEnvironmentVariable(name);
}

// What a command-line tool (lpstat, cancel) writes on its standard output.
inline QString output(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(120000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Waits until CUPS has no job left, looking again until the deadline.
inline bool jobsDrained() {
    return testing_support::waitUntil(
        [] { return output(QStringLiteral("lpstat"), {QStringLiteral("-o")}).trimmed().isEmpty(); },
        QDeadlineTimer(120000));
}

// The one application of the test program, with the suite's font substitutes: the editor's print
// commands and the progress boxes need widgets.
inline void startApplication(const char* programName) {
    static std::string name = programName;
    static int argc = 1;
    static char* argv[] = {name.data(), nullptr};
    static QApplication app(argc, argv);
    installFontSubstitutes();
}

} // namespace vr::cups_testing
