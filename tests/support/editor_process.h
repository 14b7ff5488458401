#pragma once
// Starting the real editor program in a home of its own, and knowing when it listens to SIGTERM.
#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QThread>

namespace vr::testing_support {

// The editor (the cash-on-delivery one unless `program` names another) with HOME, the
// application-data folder and the runtime folder in `home`, on the offscreen platform. A runtime
// folder of its own keeps the editor from finding another test's editor of the same kind running
// beside it, which it would bring to the front and end; a test whose editor must meet other
// programs names their common `runtime` folder.
inline void startEditor(QProcess& editor, const QString& home, const QString& runtime = {},
                        const QString& program = QStringLiteral("vrparceld")) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.isEmpty() ? home : runtime);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    editor.setProcessEnvironment(env);
    editor.start(QStringLiteral(VR_BIN_DIR "/") + program, {});
}

// Whether the process catches SIGTERM, from the mask the kernel shows in /proc: from then on a
// SIGTERM closes the window the normal way, at once or as soon as the start-up is through.
inline bool catchesSigterm(qint64 pid) {
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return false;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("SigCgt:")) {
            bool ok = false;
            const qulonglong mask = line.mid(7).trimmed().toULongLong(&ok, 16);
            return ok && (mask & (1ull << (15 - 1))) != 0;
        }
    }
    return false;
}

// Waits until `done` holds, looking again every few milliseconds; false when the deadline passed
// first. What another process does shows only in the file system or /proc, so it is looked at.
template <typename Condition> bool waitUntil(Condition done, QDeadlineTimer deadline) {
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(2);
    }
    return true;
}

// Waits, within the deadline, until the editor catches SIGTERM. False when it ended before or
// the deadline passed.
inline bool waitUntilItCatchesSigterm(const QProcess& editor, QDeadlineTimer deadline) {
    return waitUntil(
               [&] {
                   return editor.state() != QProcess::Running || catchesSigterm(editor.processId());
               },
               deadline) &&
           editor.state() == QProcess::Running;
}

} // namespace vr::testing_support
