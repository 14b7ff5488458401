#include "core/base/whole_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

#ifdef Q_OS_WIN
#include <QSaveFile>
#else
#include <cerrno>
#include <cstdio> // renameat2
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace vr {

namespace {

const QString leftoverMark = QStringLiteral(".\uFF0A");
constexpr int leftoverRandomLength = 6;
constexpr qsizetype longestFileName = 255; // bytes

bool isLetterOrDigit(QChar c) {
    const char16_t u = c.unicode();
    return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9');
}

// The name of a temporary file for `fileName`, its random part still "XXXXXX". A name so long
// that the temporary name would not fit is shortened: the leftover is still recognised by its end.
QString temporaryName(const QString& fileName) {
    const QString tail = leftoverMark + QString(leftoverRandomLength, QLatin1Char('X'));
    QString name = fileName;
    while (!name.isEmpty() && QFile::encodeName(name + tail).size() > longestFileName) {
        name.chop(name.size() >= 2 && name.back().isLowSurrogate() ? 2 : 1);
    }
    return name + tail;
}

#ifndef Q_OS_WIN

int openWithoutSignals(const QByteArray& path, int flags) {
    int fd;
    do {
        fd = ::open(path.constData(), flags);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

bool writeAll(int fd, const QByteArray& bytes) {
    const char* data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, size_t(left));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        data += written;
        left -= written;
    }
    return true;
}

// The rename is on disk only once the folder is.
void syncFolder(const QByteArray& folder) {
    const int fd = openWithoutSignals(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

#endif

} // namespace

FileRead readWholeFile(const QString& path, qint64 limit) {
    FileRead read;
#ifdef Q_OS_WIN
    const QFileInfo info(path);
    if (!info.exists())
        return read;
    if (!info.isFile()) {
        read.result = FileReadResult::NotRegular;
        return read;
    }
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly)) {
        read.result = FileReadResult::Unreadable;
        return read;
    }
    QByteArray bytes = in.read(limit + 1);
    if (bytes.size() > limit) {
        read.result = FileReadResult::TooLarge;
        return read;
    }
    read.result = FileReadResult::Read;
    read.bytes = std::move(bytes);
    return read;
#else
    // O_NONBLOCK: opening a pipe for reading would otherwise wait for a writer, for ever. The
    // type is checked on what was opened, so nothing can be swapped in between.
    const int fd =
        openWithoutSignals(QFile::encodeName(path), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        read.result = errno == ENOENT || errno == ENOTDIR ? FileReadResult::Missing
                                                          : FileReadResult::Unreadable;
        return read;
    }
    struct stat status = {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        read.result = FileReadResult::NotRegular;
        return read;
    }
    // The size given by fstat may already be out of date: the loop stops at the limit itself.
    QByteArray bytes;
    bytes.resize(qsizetype(std::min<qint64>(qMax<qint64>(status.st_size, 0), limit) + 1));
    qsizetype got = 0;
    for (;;) {
        if (got == bytes.size()) {
            if (got > limit)
                break;
            bytes.resize(qsizetype(std::min<qint64>(qint64(got) * 2 + 4096, limit + 1)));
        }
        const ssize_t n = ::read(fd, bytes.data() + got, size_t(bytes.size() - got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            ::close(fd);
            read.result = FileReadResult::Unreadable;
            return read;
        }
        if (n == 0)
            break;
        got += n;
    }
    ::close(fd);
    if (got > limit) {
        read.result = FileReadResult::TooLarge;
        return read;
    }
    bytes.truncate(got);
    read.result = FileReadResult::Read;
    read.bytes = std::move(bytes);
    return read;
#endif
}

bool writeWholeFile(const QString& path, const QByteArray& bytes) {
#ifdef Q_OS_WIN
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
#else
    // QSaveFile is not used here: it resolves a symbolic link at the path and writes the file the
    // link points to, wherever that lies.
    const QFileInfo info(path);
    const QByteArray target = QFile::encodeName(path);
    mode_t mode = S_IRUSR | S_IWUSR;
    struct stat status = {};
    if (::lstat(target.constData(), &status) == 0) {
        if (S_ISREG(status.st_mode)) {
            mode = (status.st_mode & (S_IRWXU | S_IRWXG | S_IRWXO)) | S_IRUSR | S_IWUSR;
        } else if (!S_ISLNK(status.st_mode)) {
            errno = S_ISDIR(status.st_mode) ? EISDIR : EINVAL;
            return false;
        }
    } else if (errno != ENOENT) {
        return false;
    }

    const QByteArray folder = QFile::encodeName(info.absolutePath());
    QByteArray temporary = folder + '/' + QFile::encodeName(temporaryName(info.fileName()));
    // mkostemp makes the file new (never an existing one, never through a link), readable by
    // its owner only.
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool written = writeAll(fd, bytes) && ::fsync(fd) == 0 && ::fchmod(fd, mode) == 0;
    int error = written ? 0 : errno;
    const bool closed = ::close(fd) == 0;
    if (closed && written && ::rename(temporary.constData(), target.constData()) == 0) {
        syncFolder(folder);
        return true;
    }
    if (error == 0)
        error = errno;
    ::unlink(temporary.constData());
    errno = error; // why it failed, for the caller to tell
    return false;
#endif
}

bool replaceByRename(const QString& from, const QString& to) {
#ifdef Q_OS_WIN
    QFile::remove(to);
    return QFile::rename(from, to);
#else
    return ::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
#endif
}

bool renameWithoutReplacing(const QString& from, const QString& to) {
#ifdef Q_OS_WIN
    return QFile::rename(from, to);
#else
    const QByteArray source = QFile::encodeName(from);
    const QByteArray target = QFile::encodeName(to);
    const int renamed =
        ::renameat2(AT_FDCWD, source.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE);
    if (renamed == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    // A file system that cannot rename without replacing: a hard link cannot replace anything
    // either, and is then the only name left once the old one goes.
    if (::link(source.constData(), target.constData()) == 0)
        return ::unlink(source.constData()) == 0;
    if (errno == EEXIST)
        return false;
    struct stat status = {};
    if (::lstat(target.constData(), &status) == 0) {
        errno = EEXIST;
        return false;
    }
    return ::rename(source.constData(), target.constData()) == 0;
#endif
}

bool isWriteLeftover(const QString& fileName) {
    const qsizetype markAt = fileName.size() - leftoverRandomLength - leftoverMark.size();
    if (markAt < 0 || QStringView(fileName).mid(markAt, leftoverMark.size()) != leftoverMark)
        return false;
    for (qsizetype i = fileName.size() - leftoverRandomLength; i < fileName.size(); ++i) {
        if (!isLetterOrDigit(fileName.at(i)))
            return false;
    }
    return true;
}

void removeWriteLeftovers(const QString& folder, const QString& ownFile) {
    const QDir dir(folder);
    const QStringList entries =
        dir.entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    const QString ownPrefix =
        ownFile.isEmpty() ? QString() : temporaryName(ownFile).chopped(leftoverRandomLength);
    for (const QString& entry : entries) {
        if (!isWriteLeftover(entry))
            continue;
        if (!ownPrefix.isEmpty() && (entry.size() != ownPrefix.size() + leftoverRandomLength ||
                                     !entry.startsWith(ownPrefix)))
            continue;
        // A leftover is a plain file of this user; anything else of that name is not ours to
        // remove (a data folder can be shared through vrpath.txt).
        const QFileInfo leftover(dir.filePath(entry));
        if (leftover.isSymLink() || !leftover.isFile())
            continue;
#ifndef Q_OS_WIN
        if (leftover.ownerId() != ::geteuid())
            continue;
#endif
        QFile::remove(leftover.filePath());
    }
}

} // namespace vr
