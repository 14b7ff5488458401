#pragma once

namespace vr::bus {

// Whether the program at the other end of a connected local socket runs as this user.
bool peerIsSameUser(int socketFd);

} // namespace vr::bus
