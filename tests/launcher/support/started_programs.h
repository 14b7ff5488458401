#pragma once
#include <QString>
#include <QStringList>

#include <ostream>

namespace vr::launcher::testing {

// How one stand-in was started.
struct StartRecord {
    QString program;       // the path it was started by
    QString workingFolder; // its current folder at start
    QStringList arguments;

    bool operator==(const StartRecord&) const = default;
};

void PrintTo(const StartRecord& record, std::ostream* out);

// Makes this test process the parent of every program started from it, also of programs a
// launcher process starts detached, so that the test can wait for them to end instead of
// waiting for a while.
void adoptStartedPrograms();

// Waits until every program started so far has ended.
void waitForStartedPrograms();

} // namespace vr::launcher::testing
