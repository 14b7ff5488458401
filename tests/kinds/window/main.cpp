// One program for the window suites of the kinds: each registered suite runs in turn in the one
// application, as QTEST_MAIN runs one; command-line options apply to each. VR_WINDOW_SUITE=NAME
// runs that suite alone.
#include "window_suites.h"

#include <QApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>

namespace {

constexpr char suiteVariable[] = "VR_WINDOW_SUITE";

// -functions and -datatags end the program after the first suite's list: each suite then lists
// in a run of the program of its own.
int listEachSuiteInARunOfItsOwn(const QApplication& app) {
    int failed = 0;
    for (const auto& [name, make] : vr::test::windowSuites()) {
        QProcess run;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(suiteVariable), name);
        run.setProcessEnvironment(environment);
        run.setProcessChannelMode(QProcess::ForwardedChannels);
        run.start(QCoreApplication::applicationFilePath(), app.arguments().mid(1));
        if (!run.waitForFinished(-1) || run.exitStatus() != QProcess::NormalExit)
            ++failed;
        else
            failed += run.exitCode();
    }
    return failed;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    QTEST_SET_MAIN_SOURCE_PATH
    const QString only = qEnvironmentVariable(suiteVariable);
    const QStringList arguments = app.arguments();
    if (only.isEmpty() && (arguments.contains(QStringLiteral("-functions")) ||
                           arguments.contains(QStringLiteral("-datatags"))))
        return listEachSuiteInARunOfItsOwn(app);
    int failed = 0;
    for (const auto& [name, make] : vr::test::windowSuites()) {
        if (!only.isEmpty() && name != only)
            continue;
        const std::unique_ptr<QObject> suite = make();
        failed += QTest::qExec(suite.get(), argc, argv);
    }
    return failed;
}
