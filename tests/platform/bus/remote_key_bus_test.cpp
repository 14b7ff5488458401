// The remote-key bus between real processes: records from raw sockets and from vrparcel-key, a
// peer of another user, the private socket folder, and the editor's own socket over its life.
#include "core/link/key_down.h"
#include "core/link/remote_key.h"
#include "platform/bus/remote_key_listener.h"
#include "platform/bus/remote_key_sender.h"
#include "platform/bus/socket_folder.h"
#include "version.h"

#include <QCryptographicHash>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QtEndian>

#include <csignal>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

using namespace vr;
using namespace std::chrono_literals;

namespace {

const QString caption = QStringLiteral("試験窓,\"*?[Vorelleアプリ]");
const QString keyTool = QStringLiteral(VR_BIN_DIR "/vrparcel-key");

QByteArray header(quint32 dwData, quint32 cbData) {
    QByteArray bytes(8, '\0');
    qToLittleEndian(dwData, bytes.data());
    qToLittleEndian(cbData, bytes.data() + 4);
    return bytes;
}

// The socket's path worked out as docs/companions.md tells a companion's author.
QString documentedSocketPath(const QString& runtimeFolder, const QString& title) {
    const QByteArray hash = QCryptographicHash::hash(title.toUtf8(), QCryptographicHash::Sha256);
    return runtimeFolder + QStringLiteral("/vrparcel/") +
           QString::fromLatin1(hash.toHex().left(16));
}

ino_t inodeOf(const QString& path) {
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_ino : 0;
}

} // namespace

class RemoteKeyBusTest : public QObject {
    Q_OBJECT

    QTemporaryDir runtime;
    std::unique_ptr<bus::RemoteKeyListener> listener;
    link::KeyDownHandler handler;
    QStringList arrived;
    int imports = 0;
    int activations = 0;
    QByteArray toolErrors; // what the last program run to its end wrote on stderr

    // vrparcel-key as a companion's script would run it; the event loop keeps running meanwhile.
    int sendWithTool(const QStringList& args) { return runToEnd(keyTool, args); }
    int runToEnd(const QString& program, const QStringList& args) {
        QProcess tool;
        tool.start(program, args);
        if (!tool.waitForStarted())
            return -1;
        // The event loop runs meanwhile: the receiver may be this very process.
        if (tool.state() != QProcess::NotRunning) {
            QEventLoop waiting;
            connect(&tool, &QProcess::finished, &waiting, &QEventLoop::quit);
            QTimer::singleShot(20000, &waiting, &QEventLoop::quit);
            waiting.exec();
        }
        if (tool.state() != QProcess::NotRunning)
            return -1;
        toolErrors = tool.readAllStandardError();
        return tool.exitStatus() == QProcess::NormalExit ? tool.exitCode() : -1;
    }
    int sendKey(const QString& text) { return sendWithTool({caption, text}); }

    void listen(std::chrono::milliseconds deadline) {
        listener = std::make_unique<bus::RemoteKeyListener>(deadline);
        connect(listener.get(), &bus::RemoteKeyListener::keyArrived, this,
                [this](const QString& text) {
                    arrived.append(text);
                    handler.remoteKey(text);
                });
        connect(listener.get(), &bus::RemoteKeyListener::activationRequested, this,
                [this] { ++activations; });
        QVERIFY(listener->listen(caption));
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(runtime.isValid());
        // Every process started here finds its sockets in this runtime folder.
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
        handler.postalCodeResultImport = [this] { ++imports; };
    }

    void init() {
        arrived.clear();
        imports = 0;
        activations = 0;
        listen(400ms);
    }
    void cleanup() { listener.reset(); }

    void socketLiesWhereTheDocumentationSays() {
        const QString path = documentedSocketPath(runtime.path(), caption);
        QCOMPARE(listener->socketPath(), path);
        struct stat st {};
        QCOMPARE(
            ::lstat(QFile::encodeName(runtime.path() + QStringLiteral("/vrparcel")).constData(),
                    &st),
            0);
        QCOMPARE(st.st_mode & 07777, 0700u);
        QCOMPARE(::lstat(QFile::encodeName(path).constData(), &st), 0);
        QVERIFY(S_ISSOCK(st.st_mode));
    }

    void records_data() {
        QTest::addColumn<QByteArray>("wire");
        QTest::addColumn<int>("answers");
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<int>("imports");
        const QByteArray key = header(0, 6) + QByteArray("120_1", 6);
        QTest::newRow("120_1 with its NUL") << key << 1 << QStringList{"120_1"} << 1;
        QTest::newRow("120_1 without a NUL in cbData")
            << header(0, 5) + "120_1" << 1 << QStringList{"120_1"} << 1;
        QTest::newRow("any dwData")
            << header(0xDEADBEEF, 6) + QByteArray("120_1", 6) << 1 << QStringList{"120_1"} << 1;
        QTest::newRow("120_3 is answered and ignored")
            << header(0, 6) + QByteArray("120_3", 6) << 1 << QStringList{"120_3"} << 0;
        QTest::newRow("120 without shift")
            << header(0, 4) + QByteArray("120", 4) << 1 << QStringList{"120"} << 0;
        QTest::newRow("70000_1 beyond 16 bits")
            << header(0, 8) + QByteArray("70000_1", 8) << 1 << QStringList{"70000_1"} << 0;
        QTest::newRow("the same key twice") << key + key << 2 << QStringList{"120_1", "120_1"} << 2;
        QTest::newRow("activation") << header(0, 0) << 1 << QStringList{} << 0;
        // Dropped at the deadline: the bytes it promised never come.
        QTest::newRow("record longer than its bytes")
            << header(0, 40) + QByteArray("120_1", 6) << 0 << QStringList{} << 0;
        // Dropped on its header.
        QTest::newRow("oversized record")
            << header(0, 64 * 1024) + QByteArray(64 * 1024, 'x') << 0 << QStringList{} << 0;
        // The key before it was whole: it is handled, though the connection is gone.
        QTest::newRow("a key, then an oversized record")
            << key + header(0, 64 * 1024) + QByteArray(64 * 1024, 'x') << 0 << QStringList{"120_1"}
            << 1;
    }

    void records() {
        QFETCH(QByteArray, wire);
        QFETCH(int, answers);
        QFETCH(QStringList, keys);
        QFETCH(int, imports);
        QLocalSocket peer;
        peer.connectToServer(documentedSocketPath(runtime.path(), caption));
        QVERIFY(peer.waitForConnected(5000));
        peer.write(wire);
        QByteArray answer;
        if (answers > 0) {
            QTRY_VERIFY((answer += peer.readAll()).size() >= 4 * answers);
            QCOMPARE(answer, link::encodeAnswer().repeated(answers));
            QCOMPARE(peer.state(), QLocalSocket::ConnectedState);
        } else {
            QTRY_COMPARE_WITH_TIMEOUT(peer.state(), QLocalSocket::UnconnectedState, 10000);
            QVERIFY(peer.readAll().isEmpty());
        }
        QCOMPARE(arrived, keys);
        QCOMPARE(this->imports, imports);
        QCOMPARE(activations, wire == header(0, 0) ? 1 : 0);
    }

    void silentConnectionDoesNotHoldAGoodKey() {
        QLocalSocket silent;
        silent.connectToServer(listener->socketPath());
        QVERIFY(silent.waitForConnected(5000));
        QCOMPARE(sendKey(QStringLiteral("120_1")), 0);
        QCOMPARE(imports, 1);
        QTRY_COMPARE_WITH_TIMEOUT(silent.state(), QLocalSocket::UnconnectedState, 10000);
    }

    void keyToolExitCodes() {
        QCOMPARE(sendWithTool({QStringLiteral("ない窓"), QStringLiteral("120_1")}), 1);
        QVERIFY(toolErrors.contains("no window titled"));
        QCOMPARE(sendWithTool({caption}), 2);
        QCOMPARE(sendWithTool({}), 2);
        QCOMPARE(sendKey(QStringLiteral("120_1")), 0);
        QCOMPARE(sendKey(QStringLiteral("120_1")), 0);
        QCOMPARE(arrived, (QStringList{"120_1", "120_1"}));
        QCOMPARE(imports, 2);
    }

    // A companion that takes the key and never answers holds its sender no longer than the bound.
    void receiverThatNeverAnswersLetsTheSenderGoOn() {
        listener.reset();
        QLocalServer mute;
        QVERIFY(mute.listen(documentedSocketPath(runtime.path(), caption)));
        QList<QLocalSocket*> kept;
        connect(&mute, &QLocalServer::newConnection, this,
                [&] { kept.append(mute.nextPendingConnection()); });
        // Sent but not answered: a caller must not send it again, so it is told apart.
        QCOMPARE(sendKey(QStringLiteral("120_1")), 3);
        QCOMPARE(kept.size(), 1);
        QVERIFY(toolErrors.contains("may still carry the key out"));
        QVERIFY(toolErrors.contains("do not send it again"));
    }

    // A question open while one key is handled keeps the next key waiting: it is handled after,
    // never inside, the first one.
    void keysWaitForTheOneWhoseQuestionIsOpen() {
        QStringList order;
        disconnect(listener.get(), &bus::RemoteKeyListener::keyArrived, this, nullptr);
        connect(listener.get(), &bus::RemoteKeyListener::keyArrived, this,
                [&](const QString& text) {
                    order.append(QStringLiteral("begin ") + text);
                    if (text == QLatin1String("120_1")) {
                        // The question's own event loop, open until the second sender gave up.
                        QProcess second;
                        second.start(keyTool, {caption, QStringLiteral("121_1")});
                        QEventLoop question;
                        connect(&second, &QProcess::finished, &question, &QEventLoop::quit);
                        question.exec();
                        order.append(QStringLiteral("second sender ended ") +
                                     QString::number(second.exitCode()));
                    }
                    order.append(QStringLiteral("end ") + text);
                });
        // The first sender waits for its answer as long as the question is open, or gives up.
        sendKey(QStringLiteral("120_1"));
        QTRY_COMPARE(order.size(), 5);
        QCOMPARE(order, (QStringList{"begin 120_1", "second sender ended 3", "end 120_1",
                                     "begin 121_1", "end 121_1"}));
    }

    // The socket folder is no guard against root or a wrong link: a program of another user that
    // reaches the socket all the same is refused by its credentials.
    void peerOfAnotherUserIsRefused() {
        if (::geteuid() != 0)
            QSKIP("needs root to start a child as nobody");
        char open[] = "/tmp/vrparcel-peer-XXXXXX";
        QVERIFY(::mkdtemp(open));
        const QString openFolder = QString::fromLatin1(open);
        QVERIFY(::chmod(open, 0755) == 0);
        const QByteArray reachable = QFile::encodeName(openFolder + QStringLiteral("/socket"));
        const QByteArray own = QFile::encodeName(listener->socketPath());
        QVERIFY(::link(own.constData(), reachable.constData()) == 0);
        QVERIFY(::chmod(reachable.constData(), 0777) == 0);

        for (const bool asNobody : {false, true}) {
            QStringList args{QFile::decodeName(reachable)};
            if (asNobody)
                args.append(QStringLiteral("nobody"));
            QCOMPARE(runToEnd(QStringLiteral(VR_RAW_PEER), args), asNobody ? 1 : 0);
            QCOMPARE(imports, 1);
        }
        ::unlink(reachable.constData());
        ::rmdir(open);
    }

    // A folder that others could reach, or that is not a folder of its own, means no bus at all.
    void noBusWithoutAPrivateFolder() {
        listener.reset();
        QTemporaryDir other;
        const QString folder = other.filePath(QStringLiteral("vrparcel"));
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(other.path()));
        QVERIFY(QDir().mkdir(folder));
        QVERIFY(::chmod(QFile::encodeName(folder).constData(), 0755) == 0);
        bus::RemoteKeyListener wide;
        QVERIFY(!wide.listen(caption));
        QVERIFY(bus::socketFolder().isEmpty());
        QCOMPARE(bus::sendRemoteKey(caption, QStringLiteral("120_1")), bus::SendResult::NoWindow);
        QCOMPARE(sendKey(QStringLiteral("120_1")), 1);
        QVERIFY(toolErrors.contains("has mode 0755 instead of 0700"));
        QVERIFY(toolErrors.contains(QFile::encodeName(folder)));

        QVERIFY(QDir().rmdir(folder));
        QVERIFY(QFile::link(runtime.filePath(QStringLiteral("vrparcel")), folder));
        QVERIFY(!wide.listen(caption));
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
        QVERIFY(wide.listen(caption));
    }

    // The editor listens from its start until it closes, replaces a socket left by a crash, is
    // taken over by a newer editor of the same kind and removes only its own socket.
    void editorSocketOverItsLife() {
        listener.reset();
        const QString title = QStringLiteral("ハコリオ-代金引換[Vorelleアプリ]");
        const QString path = documentedSocketPath(runtime.path(), title);
        // A socket left by an editor that crashed: bound, never unlinked, nobody listening.
        {
            const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
            sockaddr_un address{};
            address.sun_family = AF_UNIX;
            const QByteArray bytes = QFile::encodeName(path);
            std::strncpy(address.sun_path, bytes.constData(), sizeof address.sun_path - 1);
            QVERIFY(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0);
            ::close(fd);
        }
        QCOMPARE(sendWithTool({title, QStringLiteral("120_1")}), 1);
        const ino_t stale = inodeOf(path);

        QTemporaryDir home;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), home.path());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral(".config")));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        QProcess older;
        older.setProcessEnvironment(env);
        older.start(QStringLiteral(VR_BIN_DIR "/vrparceld"), {});
        QVERIFY(older.waitForStarted());
        QTRY_COMPARE_WITH_TIMEOUT(sendWithTool({title, QStringLiteral("120_1")}), 0, 20000);
        const ino_t olderSocket = inodeOf(path);
        QVERIFY(olderSocket != stale);

        // A second window of the editor opens only for an address handed over by the address
        // book. It keeps its settings in a home of its own: the socket is the one thing the two
        // windows share here, and its close asks nothing about the older one's settings file.
        QTemporaryDir newerHome;
        const QString perUser = newerHome.filePath(
            QStringLiteral(".config/") + QFileInfo(QStringLiteral(VR_BIN_DIR)).fileName());
        QVERIFY(QDir().mkpath(perUser));
        QFile marker(perUser + QStringLiteral("/add%1L.ini").arg(versionMajor));
        QVERIFY(marker.open(QIODevice::WriteOnly));
        marker.close();
        QProcessEnvironment newerEnv = env;
        newerEnv.insert(QStringLiteral("HOME"), newerHome.path());
        newerEnv.insert(QStringLiteral("XDG_CONFIG_HOME"),
                        newerHome.filePath(QStringLiteral(".config")));
        QProcess newer;
        newer.setProcessEnvironment(newerEnv);
        newer.start(QStringLiteral(VR_BIN_DIR "/vrparceld"), {QStringLiteral("napp5")});
        QVERIFY(newer.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(inodeOf(path) != olderSocket && inodeOf(path) != 0, 20000);

        ::kill(pid_t(older.processId()), SIGTERM);
        QVERIFY(older.waitForFinished(20000));
        QCOMPARE(sendWithTool({title, QStringLiteral("120_1")}), 0);

        ::kill(pid_t(newer.processId()), SIGTERM);
        QVERIFY(newer.waitForFinished(20000));
        QVERIFY(!QFileInfo::exists(path));
        QCOMPARE(sendWithTool({title, QStringLiteral("120_1")}), 1);
    }
};

QTEST_GUILESS_MAIN(RemoteKeyBusTest)
#include "remote_key_bus_test.moc"
