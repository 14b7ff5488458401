#pragma once
// Runs part of a test as a user without privileges. Root reads and writes any file whatever its
// mode, so a file that its owner cannot read only shows as such to someone else.
#include <QByteArray>
#include <QFile>
#include <QStringList>

#include <functional>

#include <grp.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace vr::testing_support {

// The user the tests become when they run as root.
inline constexpr uid_t unprivilegedUser = 65534;
inline constexpr gid_t unprivilegedGroup = 65534;

// Runs `body` in a child process, as the unprivileged user when the test runs as root and as
// the test's own user otherwise; `handOver` (files and folders, links themselves) is given to
// that user first. Returns the child's exit code, or -1 when it did not end normally. `body` must
// not use the test framework: it answers through its exit code and the files it leaves.
inline int runUnprivileged(const QStringList& handOver, const std::function<int()>& body) {
    const bool root = ::geteuid() == 0;
    if (root) {
        for (const QString& path : handOver) {
            if (::lchown(QFile::encodeName(path).constData(), unprivilegedUser,
                         unprivilegedGroup) != 0)
                return -1;
        }
    }
    const pid_t child = ::fork();
    if (child < 0)
        return -1;
    if (child == 0) {
        if (root && (::setgroups(0, nullptr) != 0 || ::setgid(unprivilegedGroup) != 0 ||
                     ::setuid(unprivilegedUser) != 0))
            ::_exit(120);
        ::_exit(body());
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0) {
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace vr::testing_support
