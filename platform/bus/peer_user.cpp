/*
 * Compares the peer's user with this process's effective user, through SO_PEERCRED on Linux and
 * getpeereid elsewhere.
 */
#include "platform/bus/peer_user.h"

#include <QtGlobal>

#include <sys/socket.h>
#include <sys/types.h>
#include <unistd.h>

namespace vr::bus {

bool peerIsSameUser(int socketFd) {
#if defined(Q_OS_LINUX)
    struct ucred cred {};
    socklen_t size = sizeof cred;
    // A failed query or a short answer counts as another user.
    if (::getsockopt(socketFd, SOL_SOCKET, SO_PEERCRED, &cred, &size) != 0 || size != sizeof cred)
        return false;
    return cred.uid == ::geteuid();
#else
    uid_t uid = 0;
    gid_t gid = 0;
    if (::getpeereid(socketFd, &uid, &gid) != 0)
        return false;
    return uid == ::geteuid();
#endif
}

} // namespace vr::bus
