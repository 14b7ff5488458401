#include "platform/bus/remote_key_listener.h"

#include "platform/bus/peer_user.h"
#include "platform/bus/socket_folder.h"

#include <QFile>
#include <QFileSystemWatcher>
#include <QLocalSocket>
#include <QRandomGenerator>
#include <QSocketNotifier>
#include <QTimer>

#include <cerrno>
#include <cstring>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace vr::bus {

namespace {

bool fillAddress(sockaddr_un& address, const QByteArray& path) {
    address = {};
    address.sun_family = AF_UNIX;
    if (path.size() >= qsizetype(sizeof address.sun_path))
        return false;
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
    return true;
}

// Whether a window listens at the path now. A socket left by an editor that crashed refuses the
// connection; a live one takes it (or is too busy to, which still means it lives). The connection
// is closed at once: the window sees a peer that said nothing.
bool someoneListensAt(const QByteArray& path) {
    sockaddr_un address{};
    if (!fillAddress(address, path))
        return false;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return false;
    const int result = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    const bool lives = result == 0 || errno == EAGAIN || errno == EINPROGRESS;
    ::close(fd);
    return lives;
}

} // namespace

RemoteKeyListener::RemoteKeyListener(std::chrono::milliseconds silenceDeadline, QObject* parent)
    : QObject(parent), silenceDeadline_(silenceDeadline) {}

RemoteKeyListener::~RemoteKeyListener() {
    stop();
}

bool RemoteKeyListener::listen(const QString& caption) {
    stop();
    const QString folder = socketFolder();
    if (folder.isEmpty())
        return false;
    const QString path = bus::socketPath(folder, caption);
    tookOverLiveWindow_ = someoneListensAt(QFile::encodeName(path));
    if (!bindSocket(folder, caption, path))
        return false;
    // The socket of a newer window of the same editor replaces this one's; when that window
    // closes and its socket goes, this window takes the name back and hears the keys again.
    if (!watcher_) {
        watcher_ = new QFileSystemWatcher(this);
        connect(watcher_, &QFileSystemWatcher::directoryChanged, this,
                &RemoteKeyListener::takeBackIfFree);
    }
    watcher_->addPath(folder);
    caption_ = caption;
    folder_ = folder;
    return true;
}

void RemoteKeyListener::takeBackIfFree() {
    if (listenFd_ < 0 || path_.isEmpty())
        return;
    struct stat st {};
    if (::lstat(QFile::encodeName(path_).constData(), &st) == 0 || errno != ENOENT)
        return;
    bindSocket(folder_, caption_, path_);
}

bool RemoteKeyListener::bindSocket(const QString& folder, const QString& caption,
                                   const QString& path) {
    // The socket is made under a name of its own and then renamed over the caption's name in
    // one step: a stale socket of a crashed editor is replaced, a live one of an older editor
    // with the same caption is taken over, and no sender ever finds the name missing between.
    const QString made = folder + QStringLiteral("/.") + socketName(caption) + QLatin1Char('.') +
                         QString::number(QRandomGenerator::system()->generate(), 16);
    const QByteArray madePath = QFile::encodeName(made);
    const QByteArray finalPath = QFile::encodeName(path);
    sockaddr_un address{};
    if (!fillAddress(address, madePath) || finalPath.size() >= qsizetype(sizeof address.sun_path))
        return false;

    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return false;
    struct stat st {};
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        return false;
    }
    if (::listen(fd, 16) != 0 || ::rename(madePath.constData(), finalPath.constData()) != 0 ||
        ::lstat(finalPath.constData(), &st) != 0) {
        ::unlink(madePath.constData());
        ::close(fd);
        return false;
    }
    // Taking the name back: the socket that nobody could reach any more goes.
    if (listenFd_ >= 0) {
        delete notifier_;
        notifier_ = nullptr;
        ::close(listenFd_);
    }
    listenFd_ = fd;
    path_ = path;
    device_ = st.st_dev;
    inode_ = st.st_ino;
    notifier_ = new QSocketNotifier(qintptr(fd), QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &RemoteKeyListener::acceptConnections);
    return true;
}

void RemoteKeyListener::stop() {
    if (listenFd_ < 0)
        return;
    if (watcher_ && !folder_.isEmpty())
        watcher_->removePath(folder_);
    delete notifier_;
    notifier_ = nullptr;
    ::close(listenFd_);
    listenFd_ = -1;
    const QByteArray finalPath = QFile::encodeName(path_);
    struct stat st {};
    if (::lstat(finalPath.constData(), &st) == 0 && S_ISSOCK(st.st_mode) && st.st_dev == device_ &&
        st.st_ino == inode_)
        ::unlink(finalPath.constData());
    path_.clear();
    pending_.clear();
    const QList<QLocalSocket*> open = received_.keys();
    received_.clear();
    for (QLocalSocket* socket : open) {
        socket->abort();
        socket->deleteLater();
    }
}

void RemoteKeyListener::acceptConnections() {
    while (listenFd_ >= 0) {
        const int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (fd < 0) {
            if (errno == EINTR)
                continue;
            return; // EAGAIN: all taken; anything else: try again on the next notification
        }
        // Another user's program never reaches the window, whatever folder rights allowed.
        if (!peerIsSameUser(fd)) {
            ::close(fd);
            continue;
        }
        auto* socket = new QLocalSocket(this);
        if (!socket->setSocketDescriptor(qintptr(fd))) {
            ::close(fd);
            delete socket;
            continue;
        }
        received_.insert(socket, QByteArray());
        // A peer that stays silent, or never finishes its record, is dropped.
        auto* deadline = new QTimer(socket);
        deadline->setSingleShot(true);
        deadline->setInterval(silenceDeadline_);
        connect(deadline, &QTimer::timeout, socket, &QLocalSocket::abort);
        connect(socket, &QLocalSocket::readyRead, this,
                [this, socket, deadline] { readFrom(socket, deadline); });
        connect(socket, &QLocalSocket::disconnected, this, [this, socket] {
            received_.remove(socket);
            socket->deleteLater();
        });
        deadline->start();
        readFrom(socket, deadline);
    }
}

void RemoteKeyListener::readFrom(QLocalSocket* socket, QTimer* deadline) {
    auto it = received_.find(socket);
    if (it == received_.end())
        return;
    it->append(socket->readAll());
    bool took = false;
    for (;;) {
        link::Record record;
        const link::ReadResult result = link::readRecord(*it, record);
        if (result == link::ReadResult::NeedMore)
            break;
        if (result == link::ReadResult::TooLarge) {
            // The records before it were whole and are still handled.
            received_.erase(it);
            socket->abort();
            break;
        }
        pending_.append({socket, std::move(record)});
        took = true;
    }
    // A record waiting for its turn is not silence; the deadline starts again once it is answered.
    if (took) {
        deadline->stop();
        handlePending();
    }
}

void RemoteKeyListener::handlePending() {
    // A question asked while a key is handled runs its own event loop, in which more records may
    // arrive; they are taken up here in turn, after the open one, never inside it.
    if (handling_)
        return;
    handling_ = true;
    while (!pending_.isEmpty() && listenFd_ >= 0) {
        // A sender that stopped waiting still sent its key.
        const Pending next = pending_.takeFirst();
        if (link::isActivation(next.record))
            Q_EMIT activationRequested();
        else
            Q_EMIT keyArrived(link::recordText(next.record));
        if (next.socket && next.socket->state() == QLocalSocket::ConnectedState) {
            next.socket->write(link::encodeAnswer());
            next.socket->flush();
            if (auto* deadline = next.socket->findChild<QTimer*>())
                deadline->start();
        }
    }
    handling_ = false;
}

} // namespace vr::bus
