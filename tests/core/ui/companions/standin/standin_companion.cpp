// A stand-in for a companion program, written from docs/companions.md: it logs how it was started,
// listens on the socket of its window title and logs every record it receives together with the
// exchange file's bytes at that moment, and answers each record.
//
// Environment: STANDIN_LOG (log file, one JSON object a line), STANDIN_TITLE (its window title),
// STANDIN_EXCHANGE (the exchange file to copy when a key arrives), STANDIN_LISTEN=0 (a companion
// that never opens a window). A second instance finds the first one's socket answering, logs that
// and ends, as a single-instance program does.
#include "core/link/remote_key.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocalServer>
#include <QLocalSocket>

#include <sys/stat.h>

namespace {

void log(const QJsonObject& entry) {
    QFile file(qEnvironmentVariable("STANDIN_LOG"));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        return;
    QJsonObject line = entry;
    line.insert(QStringLiteral("pid"), qint64(QCoreApplication::applicationPid()));
    file.write(QJsonDocument(line).toJson(QJsonDocument::Compact) + '\n');
}

QString socketPath(const QString& title) {
    const QByteArray hash = QCryptographicHash::hash(title.toUtf8(), QCryptographicHash::Sha256);
    return qEnvironmentVariable("XDG_RUNTIME_DIR") + QStringLiteral("/vrparcel/") +
           QString::fromLatin1(hash.toHex().left(16));
}

QByteArray exchangeBytes() {
    QFile file(qEnvironmentVariable("STANDIN_EXCHANGE"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QJsonArray args;
    for (const QString& arg : QCoreApplication::arguments().mid(1))
        args.append(arg);
    log({{"event", "start"}, {"args", args}, {"cwd", QDir::currentPath()}});
    if (qEnvironmentVariable("STANDIN_LISTEN") == QLatin1String("0"))
        return 0;

    const QString path = socketPath(qEnvironmentVariable("STANDIN_TITLE"));
    {
        QLocalSocket first;
        first.connectToServer(path);
        if (first.waitForConnected(2000)) {
            log({{"event", "already running"}});
            return 0;
        }
    }
    // The socket folder, private to the user, as the first program to listen makes it.
    const QByteArray folder = QFile::encodeName(QFileInfo(path).path());
    ::mkdir(folder.constData(), 0700);
    QLocalServer server;
    QLocalServer::removeServer(path);
    if (!server.listen(path)) {
        log({{"event", "cannot listen"}});
        return 1;
    }
    QObject::connect(&server, &QLocalServer::newConnection, &server, [&server] {
        while (QLocalSocket* peer = server.nextPendingConnection()) {
            auto buffer = std::make_shared<QByteArray>();
            QObject::connect(peer, &QLocalSocket::readyRead, peer, [peer, buffer] {
                *buffer += peer->readAll();
                vr::link::Record record;
                while (vr::link::readRecord(*buffer, record) == vr::link::ReadResult::Record) {
                    log({{"event", vr::link::isActivation(record) ? "activation" : "key"},
                         {"dwData", qint64(record.dwData)},
                         {"bytes", QString::fromLatin1(record.bytes.toHex())},
                         {"text", vr::link::recordText(record)},
                         {"exchange", QString::fromLatin1(exchangeBytes().toHex())}});
                    peer->write(vr::link::encodeAnswer());
                }
            });
            QObject::connect(peer, &QLocalSocket::disconnected, peer, &QObject::deleteLater);
        }
    });
    log({{"event", "listening"}});
    return app.exec();
}
