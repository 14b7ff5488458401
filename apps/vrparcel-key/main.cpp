// vrparcel-key TITLE TEXT: sends one remote key ("120_1") to the window with exactly that title,
// as the companions do. Exit 0 when it was answered; 1 when no window with that title listens
// (nothing was sent); 3 when the key was sent but no answer came in time, so the window may
// still carry it out and it must not be sent again; 2 on a usage error. Why it failed is told on
// stderr.
#include "platform/bus/remote_key_sender.h"
#include "platform/bus/socket_folder.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>

namespace {

constexpr int answered = 0;
constexpr int noWindow = 1;
constexpr int usage = 2;
constexpr int noAnswer = 3;

void tell(const QString& line) {
    std::fprintf(stderr, "vrparcel-key: %s\n", line.toLocal8Bit().constData());
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 3) {
        std::fputs("usage: vrparcel-key TITLE TEXT\n", stderr);
        return usage;
    }
    const QString& title = args[1];
    switch (vr::bus::sendRemoteKey(title, args[2])) {
    case vr::bus::SendResult::Answered:
        return answered;
    case vr::bus::SendResult::NoWindow:
        if (const QString problem = vr::bus::socketFolderProblem(); !problem.isEmpty())
            tell(problem);
        else
            tell(QStringLiteral("no window titled \"%1\" listens; nothing was sent").arg(title));
        return noWindow;
    case vr::bus::SendResult::NoAnswer:
        tell(QStringLiteral("the window titled \"%1\" did not answer within %2 ms; it may still "
                            "carry the key out, so do not send it again")
                 .arg(title)
                 .arg(vr::bus::answerBound.count()));
        return noAnswer;
    }
    return noWindow;
}
