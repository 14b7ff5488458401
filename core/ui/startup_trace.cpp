/*
 * Keeps one trace state, read from the environment on the first mark, and prints each step's own
 * time and the running total to stderr.
 */
#include "core/ui/startup_trace.h"

#include <QElapsedTimer>
#include <QString>
#include <QtGlobal>

#include <chrono>
#include <cstdio>

namespace vr {

namespace {

struct Trace {
    bool on = qEnvironmentVariableIsSet("VR_STARTUP_TRACE");
    long long launchNs = qEnvironmentVariable("VR_BENCH_T0_NS").toLongLong();
    QElapsedTimer sinceFirst;
    double lastMs = 0;
};

Trace& trace() {
    static Trace t;
    return t;
}

long long wallNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

} // namespace

void startupMark(const char* step) {
    Trace& t = trace();
    if (!t.on)
        return;
    if (!t.sinceFirst.isValid())
        t.sinceFirst.start();
    // The total counts from the launch stamp when one was given and parses as positive, else from
    // the first mark, whose own time is then near zero.
    const double total =
        t.launchNs > 0 ? (wallNs() - t.launchNs) / 1e6 : t.sinceFirst.nsecsElapsed() / 1e6;
    std::fprintf(stderr, "startup %-28s %7.2f ms  at %7.2f ms\n", step, total - t.lastMs, total);
    t.lastMs = total;
}

} // namespace vr
