#pragma once
#include <QByteArray>

#include <sys/un.h>

namespace vr::bus {

// The bus speaks over plain local stream sockets, made and read with the system's own calls: Qt's
// local sockets live in Qt Network, which would load the Kerberos, GSSAPI and proxy libraries into
// every program of the suite at its start (a tenth of an editor's own start-up work) for what
// needs none of them.

// The address of a socket file; false for a path too long for one.
bool fillAddress(sockaddr_un& address, const QByteArray& path);

} // namespace vr::bus
