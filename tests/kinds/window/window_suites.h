#pragma once
// The window suites of the kinds run as one program (main.cpp): the cases common to every kind,
// driven by one data row per kind of the registry, and each kind's own suite from its subfolder.
// A kind's file registers its suite and the facts of its window that the common cases check.
#include <QList>
#include <QMap>
#include <QObject>
#include <QSize>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

namespace vr::test {

// Where Enter goes from one field of the kind's window.
struct EnterStep {
    const char* name; // the row's name: "weight goes to the postage"
    int from;
    int to;
};

// What the common window cases expect of one kind, in the kind's own words.
struct KindWindowFacts {
    QString title;               // the window's caption
    QSize pictureSize;           // the waybill picture in pixels
    int fieldCount = 0;          // Text1(0) ... Text1(fieldCount - 1), no more
    QList<int> neverShownFields; // stored, restored and printed, never on screen
    QStringList startupBoxes;    // the check boxes of the frame その他: "CheckAutoDay", ...
    QList<EnterStep> enterSteps; // where Enter goes
};

inline QMap<QString, KindWindowFacts>& kindWindowFacts() {
    static QMap<QString, KindWindowFacts> facts;
    return facts;
}

struct KindWindowFactsOf {
    KindWindowFactsOf(const char* kind, const KindWindowFacts& facts) {
        kindWindowFacts().insert(QString::fromLatin1(kind), facts);
    }
};

using WindowSuite = std::unique_ptr<QObject> (*)();

// The suites in the order main runs them: by name.
inline std::vector<std::pair<QString, WindowSuite>>& windowSuites() {
    static std::vector<std::pair<QString, WindowSuite>> suites;
    return suites;
}

struct WindowSuiteOf {
    WindowSuiteOf(const char* name, WindowSuite make) {
        auto& suites = windowSuites();
        suites.emplace_back(QString::fromLatin1(name), make);
        std::sort(suites.begin(), suites.end(),
                  [](const auto& a, const auto& b) { return a.first < b.first; });
    }
};

} // namespace vr::test
