/*
 * Sends one record to a window's listening Unix socket and waits for its four-byte answer, all
 * within one deadline. sendRecord finds the private socket folder and opens a non-blocking stream
 * socket. It connects to the path derived from the caption, checks that the peer runs as the same
 * user, writes the encoded record and reads the answer. The helpers share the one deadline, so
 * connect, write and read together stay within the bound. sendRemoteKey and sendActivation only
 * build the record and use the default bound.
 */
#include "platform/bus/remote_key_sender.h"

#include "platform/bus/local_socket.h"
#include "platform/bus/peer_user.h"
#include "platform/bus/socket_folder.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QtEndian>

#include <cerrno>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace vr::bus {

namespace {

// The descriptor of one connection, closed whichever way the sending ends.
class Connection {
public:
    // Non-blocking, so connect, send and recv return EAGAIN instead of waiting, and every wait is
    // bounded by poll. CLOEXEC keeps the descriptor out of child processes. A failed socket()
    // leaves fd_ negative, which sendRecord checks and the destructor skips.
    Connection() : fd_(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0)) {}
    ~Connection() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    // A copy would close the same descriptor a second time.
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    int fd() const { return fd_; }

private:
    int fd_;
};

// Waits until the socket can be read or written, or the deadline passes.
bool waitFor(int fd, short events, const QDeadlineTimer& deadline) {
    for (;;) {
        pollfd one{fd, events, 0};
        // The remaining time is taken afresh on each pass, so a wait interrupted by a signal never
        // outlasts the deadline.
        const int result = ::poll(&one, 1, int(deadline.remainingTime()));
        if (result > 0)
            return true;
        // Zero means the time ran out; any error other than EINTR ends the wait as a failure too.
        if (result == 0 || errno != EINTR)
            return false;
    }
}

// A listener whose queue of connections is full refuses with EAGAIN; it is asked again, as
// often as the deadline allows, after a moment.
bool connectWithin(int fd, const QByteArray& path, const QDeadlineTimer& deadline) {
    sockaddr_un address{};
    // A path that fillAddress rejects ends the attempt before any connect.
    if (!fillAddress(address, path))
        return false;
    for (;;) {
        if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0)
            return true;
        if (errno == EINTR)
            continue;
        if (errno != EAGAIN || deadline.hasExpired())
            return false;
        // Pauses with a descriptor-less poll for 5 ms, or less near the deadline: with 3 ms left
        // it waits 3 ms.
        constexpr int retryMs = 5;
        ::poll(nullptr, 0, int(std::min<qint64>(retryMs, deadline.remainingTime())));
    }
}

// The bytes are taken by value so each partial send can be trimmed off the front. MSG_NOSIGNAL
// turns a closed peer into an error return instead of SIGPIPE. A send of zero bytes ends in
// failure.
bool writeWithin(int fd, QByteArray bytes, const QDeadlineTimer& deadline) {
    while (!bytes.isEmpty()) {
        const ssize_t sent = ::send(fd, bytes.constData(), size_t(bytes.size()), MSG_NOSIGNAL);
        if (sent > 0) {
            bytes.remove(0, sent);
            continue;
        }
        if (sent < 0 && errno == EINTR)
            continue;
        if (sent < 0 && errno == EAGAIN && waitFor(fd, POLLOUT, deadline))
            continue;
        return false;
    }
    return true;
}

bool readWithin(int fd, char* into, size_t size, const QDeadlineTimer& deadline) {
    size_t got = 0;
    while (got < size) {
        // A return of zero means the peer closed the connection.
        const ssize_t read = ::recv(fd, into + got, size - got, 0);
        if (read > 0) {
            got += size_t(read);
            continue;
        }
        if (read < 0 && errno == EINTR)
            continue;
        if (read < 0 && errno == EAGAIN && waitFor(fd, POLLIN, deadline))
            continue;
        return false; // closed before the answer was whole, or the deadline passed
    }
    return true;
}

} // namespace

SendResult sendRecord(const QString& caption, const link::Record& record,
                      std::chrono::milliseconds bound) {
    // Without a private folder nothing is looked up and nothing is sent.
    const QString folder = socketFolder();
    if (folder.isEmpty())
        return SendResult::NoWindow;
    // One deadline covers connect, write and read together: of 3000 ms, a connect taking 1000 ms
    // leaves 2000 for the rest.
    const QDeadlineTimer deadline(bound);
    const Connection connection;
    // A listener run by another user counts as no window, so the record never reaches it.
    if (connection.fd() < 0 ||
        !connectWithin(connection.fd(), QFile::encodeName(socketPath(folder, caption)), deadline) ||
        !peerIsSameUser(connection.fd()))
        return SendResult::NoWindow;
    if (!writeWithin(connection.fd(), link::encodeRecord(record), deadline))
        return SendResult::NoAnswer;
    char answer[4];
    if (!readWithin(connection.fd(), answer, sizeof answer, deadline))
        return SendResult::NoAnswer;
    // The answer is a little-endian 32-bit value; any value other than link::recordAnswer counts
    // as no answer.
    return qFromLittleEndian<quint32>(answer) == link::recordAnswer ? SendResult::Answered
                                                                    : SendResult::NoAnswer;
}

SendResult sendRemoteKey(const QString& caption, const QString& keyText) {
    return sendRecord(caption, link::keyRecord(keyText));
}

SendResult sendActivation(const QString& caption) {
    return sendRecord(caption, link::activationRecord());
}

} // namespace vr::bus
