/*
 * Finds and vets the folder that holds the listening sockets, and derives each window's socket
 * path from its caption. parentFolder picks the place. whyNotPrivate creates the folder with mode
 * 0700 when it is missing. It gives a reason unless the folder is a real directory owned by the
 * effective user with exactly mode 0700. socketFolder and socketFolderProblem both run that one
 * check, so a folder is used only when the problem text would be empty.
 */
#include "platform/bus/socket_folder.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace vr::bus {

namespace {

// Only a folder that nobody else can reach keeps other users' programs from listening under our
// companions' names or sending keys to our windows. Empty when the folder is such a one.
QString whyNotPrivate(const QString& folder) {
    const QByteArray path = QFile::encodeName(folder);
    // EEXIST falls through, so a folder that already exists is vetted exactly like a new one.
    if (::mkdir(path.constData(), 0700) != 0 && errno != EEXIST)
        return QStringLiteral("cannot make the socket folder %1: %2")
            .arg(folder, QString::fromLocal8Bit(std::strerror(errno)));
    struct stat st {};
    // lstat rather than stat, so a symbolic link is looked at itself and fails the directory test
    // instead of being followed.
    if (::lstat(path.constData(), &st) != 0)
        return QStringLiteral("cannot look at the socket folder %1: %2")
            .arg(folder, QString::fromLocal8Bit(std::strerror(errno)));
    if (!S_ISDIR(st.st_mode))
        return QStringLiteral("the socket folder %1 is not a folder of its own").arg(folder);
    if (st.st_uid != ::geteuid())
        return QStringLiteral("the socket folder %1 belongs to user %2, not to this user")
            .arg(folder)
            .arg(st.st_uid);
    // 07777 keeps the setuid, setgid and sticky bits, so 01700 fails as well. The mode is shown as
    // four octal digits, such as 0755.
    if ((st.st_mode & 07777) != 0700)
        return QStringLiteral("the socket folder %1 has mode %2 instead of 0700")
            .arg(folder, QString::number(st.st_mode & 07777, 8).rightJustified(4, u'0'));
    return QString();
}

QString parentFolder() {
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    // Only an absolute runtime path is used. Otherwise the temporary folder gets the effective
    // user id, so uid 1000 gives vrparcel-1000 there.
    if (!runtime.isEmpty() && runtime.startsWith('/'))
        return QFile::decodeName(runtime) + QStringLiteral("/vrparcel");
    return QDir::tempPath() + QStringLiteral("/vrparcel-") + QString::number(::geteuid());
}

} // namespace

QString socketFolder() {
    const QString folder = parentFolder();
    // The check runs on each call, so a folder changed since the last call is judged afresh.
    return whyNotPrivate(folder).isEmpty() ? folder : QString();
}

QString socketFolderPlace() {
    return parentFolder();
}

QString socketFolderProblem() {
    const QString problem = whyNotPrivate(parentFolder());
    return problem.isEmpty() ? problem
                             : problem + QStringLiteral("; remote keys can neither come nor go");
}

QString socketName(const QString& caption) {
    const QByteArray hash = QCryptographicHash::hash(caption.toUtf8(), QCryptographicHash::Sha256);
    // Sixteen hex digits are the first 8 bytes of the digest, so every caption, however long,
    // gives a 16-character name.
    return QString::fromLatin1(hash.toHex().left(16));
}

QString socketPath(const QString& folder, const QString& caption) {
    return folder + QLatin1Char('/') + socketName(caption);
}

} // namespace vr::bus
