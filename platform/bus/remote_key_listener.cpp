#include "platform/bus/remote_key_listener.h"

#include "platform/bus/local_socket.h"
#include "platform/bus/peer_user.h"
#include "platform/bus/socket_folder.h"

#include <QFile>
#include <QFileSystemWatcher>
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

// One sender's connection: the descriptor accept gave, read whenever the event loop says it can
// be, with what has arrived of its records so far. A peer that stays silent past the deadline, or
// never finishes its record, is dropped.
class PeerConnection : public QObject {
public:
    PeerConnection(int fd, std::chrono::milliseconds silenceDeadline, QObject* parent)
        : QObject(parent), fd_(fd),
          notifier_(new QSocketNotifier(qintptr(fd), QSocketNotifier::Read, this)),
          deadline_(new QTimer(this)) {
        deadline_->setSingleShot(true);
        deadline_->setInterval(silenceDeadline);
        deadline_->start();
    }
    ~PeerConnection() override {
        delete notifier_;
        ::close(fd_);
    }
    PeerConnection(const PeerConnection&) = delete;
    PeerConnection& operator=(const PeerConnection&) = delete;

    QSocketNotifier* notifier() const { return notifier_; }
    QTimer* deadline() const { return deadline_; }
    QByteArray& received() { return received_; }

    // Takes in what the peer has sent; false once it has closed its end or the connection failed.
    bool readAvailable() {
        char chunk[4096];
        for (;;) {
            const ssize_t got = ::recv(fd_, chunk, sizeof chunk, 0);
            if (got > 0) {
                received_.append(chunk, got);
                continue;
            }
            if (got < 0 && errno == EINTR)
                continue;
            return got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
        }
    }
    // The answer is four bytes, which a socket just read from always has room for; a peer that
    // does not read them is not waited for.
    void send(const QByteArray& bytes) {
        [[maybe_unused]] const ssize_t sent =
            ::send(fd_, bytes.constData(), size_t(bytes.size()), MSG_NOSIGNAL | MSG_DONTWAIT);
    }

private:
    int fd_;
    QSocketNotifier* notifier_;
    QTimer* deadline_;
    QByteArray received_;
};

namespace {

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
    const QList<PeerConnection*> open = peers_;
    peers_.clear();
    for (PeerConnection* peer : open) {
        peer->notifier()->setEnabled(false);
        peer->deleteLater();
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
        auto* peer = new PeerConnection(fd, silenceDeadline_, this);
        peers_.append(peer);
        connect(peer->deadline(), &QTimer::timeout, this, [this, peer] { drop(peer); });
        connect(peer->notifier(), &QSocketNotifier::activated, this,
                [this, peer] { readFrom(peer); });
        readFrom(peer);
    }
}

void RemoteKeyListener::drop(PeerConnection* peer) {
    if (!peers_.removeOne(peer))
        return;
    peer->notifier()->setEnabled(false);
    peer->deadline()->stop();
    peer->deleteLater();
}

void RemoteKeyListener::readFrom(PeerConnection* peer) {
    if (!peers_.contains(peer))
        return;
    // A question asked while a key is handled runs its own event loop, in which the peer may go.
    const QPointer<PeerConnection> guard(peer);
    const bool open = peer->readAvailable();
    bool took = false;
    for (;;) {
        link::Record record;
        const link::ReadResult result = link::readRecord(peer->received(), record);
        if (result == link::ReadResult::NeedMore)
            break;
        if (result == link::ReadResult::TooLarge) {
            // The records before it were whole and are still handled.
            drop(peer);
            break;
        }
        pending_.append({peer, std::move(record)});
        took = true;
    }
    // A record waiting for its turn is not silence; the deadline starts again once it is answered.
    if (took) {
        if (peers_.contains(peer))
            peer->deadline()->stop();
        handlePending();
    }
    // A peer that closed its end still has its whole records handled, then it goes.
    if (!open && guard)
        drop(peer);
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
        if (next.peer && peers_.contains(next.peer.data())) {
            next.peer->send(link::encodeAnswer());
            next.peer->deadline()->start();
        }
    }
    handling_ = false;
}

} // namespace vr::bus
