// raw_peer SOCKET [nobody]: connects to the socket, optionally after dropping to the user nobody,
// sends the key 120_1 and waits for the answer. Exit 0 answered, 1 the connection was closed
// without an answer, 2 no connection, 3 no answer within ten seconds, 4 could not drop.
#include <cerrno>
#include <csignal>
#include <cstring>
#include <grp.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

int main(int argc, char** argv) {
    if (argc < 2)
        return 2;
    std::signal(SIGPIPE, SIG_IGN);
    if (argc > 2 && std::strcmp(argv[2], "nobody") == 0 &&
        (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0))
        return 4;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, argv[1], sizeof address.sun_path - 1);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
        return 2;
    const unsigned char record[] = {0, 0, 0, 0, 6, 0, 0, 0, '1', '2', '0', '_', '1', 0};
    if (::write(fd, record, sizeof record) != ssize_t(sizeof record))
        return 1;
    pollfd wait{fd, POLLIN, 0};
    if (::poll(&wait, 1, 10000) != 1)
        return 3;
    unsigned char answer[4];
    return ::read(fd, answer, 4) == 4 ? 0 : 1;
}
