// One program for the window suites of the kinds: each registered suite runs in turn in the one
// application, as QTEST_MAIN runs one. Command-line options such as -functions apply to each.
#include "window_suites.h"

#include <QApplication>
#include <QTest>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    QTEST_SET_MAIN_SOURCE_PATH
    int failed = 0;
    for (const auto& [name, make] : vr::test::windowSuites()) {
        const std::unique_ptr<QObject> suite = make();
        failed += QTest::qExec(suite.get(), argc, argv);
    }
    return failed;
}
