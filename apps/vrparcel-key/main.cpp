// vrparcel-key TITLE TEXT: sends one remote key ("120_1") to the window with exactly that title,
// as the companions do. Exit 0 when it was answered, 1 when no such window listens or no answer
// came in time, 2 on a usage error.
#include "platform/bus/remote_key_sender.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 3) {
        std::fputs("usage: vrparcel-key TITLE TEXT\n", stderr);
        return 2;
    }
    return vr::bus::sendRemoteKey(args[1], args[2]) == vr::bus::SendResult::Answered ? 0 : 1;
}
