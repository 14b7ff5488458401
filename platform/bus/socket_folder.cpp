#include "platform/bus/socket_folder.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace vr::bus {

namespace {

// Only a folder that nobody else can reach keeps other users' programs from listening under our
// companions' names or sending keys to our windows.
bool isPrivateFolder(const QByteArray& path) {
    struct stat st {};
    if (::lstat(path.constData(), &st) != 0)
        return false;
    return S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() && (st.st_mode & 07777) == 0700;
}

QString parentFolder() {
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && runtime.startsWith('/'))
        return QFile::decodeName(runtime) + QStringLiteral("/vrparcel");
    return QDir::tempPath() + QStringLiteral("/vrparcel-") + QString::number(::geteuid());
}

} // namespace

QString socketFolder() {
    const QString folder = parentFolder();
    const QByteArray path = QFile::encodeName(folder);
    if (::mkdir(path.constData(), 0700) != 0 && errno != EEXIST)
        return QString();
    return isPrivateFolder(path) ? folder : QString();
}

QString socketName(const QString& caption) {
    const QByteArray hash = QCryptographicHash::hash(caption.toUtf8(), QCryptographicHash::Sha256);
    return QString::fromLatin1(hash.toHex().left(16));
}

QString socketPath(const QString& folder, const QString& caption) {
    return folder + QLatin1Char('/') + socketName(caption);
}

} // namespace vr::bus
