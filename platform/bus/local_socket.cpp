/*
 * Fills a Unix socket address from a path, refusing any path that would not fit.
 */
#include "platform/bus/local_socket.h"

#include <cstring>
#include <sys/socket.h>

namespace vr::bus {

bool fillAddress(sockaddr_un& address, const QByteArray& path) {
    address = {};
    address.sun_family = AF_UNIX;
    // The >= keeps room for the terminating zero that the cleared address already holds.
    if (path.size() >= qsizetype(sizeof address.sun_path))
        return false;
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
    return true;
}

} // namespace vr::bus
