#include "platform/bus/remote_key_sender.h"

#include "platform/bus/peer_user.h"
#include "platform/bus/socket_folder.h"

#include <QDeadlineTimer>
#include <QLocalSocket>
#include <QtEndian>

namespace vr::bus {

SendResult sendRecord(const QString& caption, const link::Record& record,
                      std::chrono::milliseconds bound) {
    const QString folder = socketFolder();
    if (folder.isEmpty())
        return SendResult::NoWindow;
    QDeadlineTimer deadline(bound);
    QLocalSocket socket;
    socket.connectToServer(socketPath(folder, caption));
    if (!socket.waitForConnected(int(deadline.remainingTime())) ||
        !peerIsSameUser(int(socket.socketDescriptor())))
        return SendResult::NoWindow;
    socket.write(link::encodeRecord(record));
    if (!socket.waitForBytesWritten(int(deadline.remainingTime())))
        return SendResult::NoAnswer;
    QByteArray answer;
    while (answer.size() < 4) {
        if (socket.bytesAvailable() == 0 && !socket.waitForReadyRead(int(deadline.remainingTime())))
            return SendResult::NoAnswer;
        answer += socket.read(4 - answer.size());
    }
    return qFromLittleEndian<quint32>(answer.constData()) == link::recordAnswer
               ? SendResult::Answered
               : SendResult::NoAnswer;
}

SendResult sendRemoteKey(const QString& caption, const QString& keyText) {
    return sendRecord(caption, link::keyRecord(keyText));
}

SendResult sendActivation(const QString& caption) {
    return sendRecord(caption, link::activationRecord());
}

} // namespace vr::bus
