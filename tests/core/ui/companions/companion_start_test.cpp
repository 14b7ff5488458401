// The delivery-note link from the toolbar against real stand-in companions: missing or present,
// already listening or not; what the editor shows, starts, writes and sends.
#include "cod/cod_kind.h"
#include "core/base/maker.h"
#include "core/files/cp932_lines.h"
#include "core/link/companions.h"
#include "core/link/delivery_note.h"
#include "core/model/waybill_model.h"
#include "core/ui/companion_start.h"
#include "core/ui/main_window.h"
#include "ordinary/ordinary_kind.h"
#include "platform/widgets/dialogs.h"
#include "platform/widgets/shell.h"
#include "tests/support/scripted_dialogs.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <sys/stat.h>

using namespace vr;

namespace {

// Reaches the companion through STANDIN_TITLE and vrparcel-key through sendMarker, so the marker
// goes to the same socket the companion listens on.
const QString noteTitle = QStringLiteral("セイカル[Vorelleアプリ]");

// Starts programs for real, the desktop's way, and notes them; opening a page is only noted.
class StartingShell : public RecordingShell {
public:
    // Records the call before really starting the program, so shell.started lists an attempt even
    // when the start fails; companionThatCannotStartIsTold expects exactly one recorded start next
    // to its failure message.
    bool startProgram(const QString& program, const QStringList& arguments) override {
        RecordingShell::startProgram(program, arguments);
        return DesktopShell().startProgram(program, arguments);
    }
};

} // namespace

// Each test gets a fresh temporary tree, environment and window from init(), and cleanup() tears
// them down in the reverse order.
class CompanionStartTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> temp;
    // The program folder is where the editor looks for companions, and the per-user folder is
    // where it writes fromYP.sys; init() puts both inside the temporary folder.
    Folders folders;
    QString logPath;
    ScriptedDialogs dialogs;
    StartingShell shell;
    std::unique_ptr<WaybillModel> model;
    std::unique_ptr<MainWindow> window;
    std::unique_ptr<QProcess> running; // a companion started before the editor asked for it

    // Rereads the whole log on every call, so the QTRY loops see lines appended meanwhile; a
    // missing log gives an empty list, and empty lines, such as after the final newline, are
    // skipped.
    QList<QJsonObject> logged() const {
        QList<QJsonObject> lines;
        QFile file(logPath);
        if (!file.open(QIODevice::ReadOnly))
            return lines;
        for (const QByteArray& line : file.readAll().split('\n'))
            if (!line.isEmpty())
                lines.append(QJsonDocument::fromJson(line).object());
        return lines;
    }
    QList<QJsonObject> loggedEvents(const QString& event) const {
        QList<QJsonObject> found;
        for (const QJsonObject& line : logged())
            if (line.value(QStringLiteral("event")).toString() == event)
                found.append(line);
        return found;
    }
    // With no text, any line of that event matches; otherwise its "text" field must equal the text
    // exactly, e.g. hasEvent("key", "0_0") holds only once the marker is logged.
    bool hasEvent(const QString& event, const QString& text = QString()) const {
        for (const QJsonObject& line : loggedEvents(event))
            if (text.isEmpty() || line.value(QStringLiteral("text")).toString() == text)
                return true;
        return false;
    }

    // QFile::copy does not overwrite, so each folder can take the companion once per test; a
    // second copy into it would fail the QVERIFY.
    void placeCompanion(const QString& folder) {
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(QFile::copy(QStringLiteral(VR_STANDIN), folder + QStringLiteral("/vrinvoice")));
    }
    // Starts the stand-in before the editor asks for it, and waits until it listens.
    void startListening(const QString& folder) {
        placeCompanion(folder);
        // Kept in a member so cleanup() can kill it; only this method sets it.
        running = std::make_unique<QProcess>();
        running->setWorkingDirectory(folder);
        running->start(folder + QStringLiteral("/vrinvoice"), {});
        QVERIFY(running->waitForStarted());
        // Blocks until the companion logs "listening", up to 20 s; until then a key sent to its
        // socket would find nobody.
        QTRY_VERIFY_WITH_TIMEOUT(hasEvent(QStringLiteral("listening")), 20000);
    }
    // Everything sent before the marker has been logged once the marker has: the bus keeps order.
    void sendMarker() {
        // The marker records that vrparcel-key sent, logged once it arrives; callers then count
        // key events, where a count of one means the editor itself sent no key.
        QProcess tool;
        tool.start(QStringLiteral(VR_BIN_DIR "/vrparcel-key"), {noteTitle, QStringLiteral("0_0")});
        QVERIFY(tool.waitForFinished(20000));
        QCOMPARE(tool.exitCode(), 0);
        QTRY_VERIFY(hasEvent(QStringLiteral("key"), QStringLiteral("0_0")));
    }
    void makeWindow(const EditorKind& kind) {
        // The old window goes first, so it never outlives the model it was built on.
        window.reset();
        model = std::make_unique<WaybillModel>(kind);
        window = std::make_unique<MainWindow>(
            *model, WindowServices{dialogs, shell, folders, false, temp->path()});
        const AddressBlock& recipient = kind.roles.recipient;
        model->setField(recipient.postalCode, QStringLiteral("100-0001"));
        model->setField(recipient.name, QStringLiteral("山田,太郎"));
    }
    // The expected bytes come from the same model through the link functions; a missing note reads
    // as empty, so the comparison fails instead of the test crashing.
    QByteArray expectedNote() const { return cp932Lines(link::deliveryNoteLines(*model)); }
    QByteArray writtenNote() const {
        QFile file(folders.perUserFolder + QStringLiteral("/fromYP.sys"));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private Q_SLOTS:
    void init() {
        temp = std::make_unique<QTemporaryDir>();
        QVERIFY(temp->isValid());
        const QString runtime = temp->filePath(QStringLiteral("run"));
        QVERIFY(QDir().mkpath(runtime));
        // Mode 0700 keeps the runtime folder private; it becomes XDG_RUNTIME_DIR below, and the
        // companion builds its socket folder inside it.
        QVERIFY(::chmod(QFile::encodeName(runtime).constData(), 0700) == 0);
        folders = Folders{};
        folders.programFolder = temp->filePath(QStringLiteral("Apps/Parcel"));
        folders.perUserFolder = temp->filePath(QStringLiteral("config/Parcel"));
        QVERIFY(QDir().mkpath(folders.programFolder));
        QVERIFY(QDir().mkpath(folders.perUserFolder));
        logPath = temp->filePath(QStringLiteral("companion.log"));
        // The stand-ins started by the editor inherit these.
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
        qputenv("STANDIN_LOG", QFile::encodeName(logPath));
        qputenv("STANDIN_TITLE", noteTitle.toUtf8());
        qputenv("STANDIN_EXCHANGE", QFile::encodeName(folders.perUserFolder + "/fromYP.sys"));
        // Cleared so the "0" set by presentCompanionNotListening cannot reach later tests through
        // the environment.
        qunsetenv("STANDIN_LISTEN");
        // The scripted dialogs and the shell are members kept across tests, so their answers and
        // records are emptied here.
        dialogs.shown.clear();
        dialogs.answers.clear();
        shell.opened.clear();
        shell.started.clear();
        // Every test starts on the cod::codKind window; presentCompanionListening may rebuild it
        // with the ordinary kind.
        makeWindow(cod::codKind());
    }
    void cleanup() {
        // The window goes first, then any pre-started companion is killed and waited for, and only
        // then is the folder removed that holds its log and socket.
        window.reset();
        if (running) {
            running->kill();
            running->waitForFinished();
            running.reset();
        }
        temp.reset();
    }

    void missingCompanionAsksToInstall_data() {
        QTest::addColumn<bool>("listening");
        QTest::addColumn<bool>("yes");
        QTest::newRow("not listening, Yes opens the maker's page") << false << true;
        QTest::newRow("listening elsewhere, No does nothing more") << true << false;
    }
    // In both rows no companion sits in the program folder; one listening elsewhere is not found,
    // so the install question is asked all the same.
    void missingCompanionAsksToInstall() {
        QFETCH(bool, listening);
        QFETCH(bool, yes);
        if (listening)
            startListening(temp->filePath(QStringLiteral("elsewhere")));
        dialogs.answers = {yes ? Dialogs::Answer::Yes : Dialogs::Answer::No};
        window->dispatch(6, Qt::RightButton, {});

        QCOMPARE(dialogs.shown.size(), 1);
        QCOMPARE(dialogs.shown[0].title, QStringLiteral("[Vorelleアプリ]"));
        QCOMPARE(dialogs.shown[0].text,
                 QStringLiteral("セイカル Ver3 がインストールされていません\r\n"
                                "Vorelleホームページからダウンロードしていただけます\r\n"
                                "インストールしますか？"));
        QCOMPARE(dialogs.shown[0].icon, Dialogs::Icon::Warning);
        QCOMPARE(dialogs.shown[0].buttons, Dialogs::Buttons::YesNo);
        // Only Yes opens the maker's page, and neither answer starts anything.
        QCOMPARE(shell.opened, yes ? QList<QUrl>{makerWebPage()} : QList<QUrl>{});
        QVERIFY(shell.started.isEmpty());
        // The file was written all the same.
        QCOMPARE(writtenNote(), expectedNote());
        if (listening) {
            // Once the marker is in, a single key and no activation show that the editor sent
            // nothing to the companion that was listening.
            sendMarker();
            QCOMPARE(loggedEvents(QStringLiteral("key")).size(), 1);
            QVERIFY(loggedEvents(QStringLiteral("activation")).isEmpty());
        }
    }

    // A companion that opens no window is started and gets nothing else; the editor goes on.
    void presentCompanionNotListening() {
        placeCompanion(folders.programFolder);
        // With STANDIN_LISTEN set to 0, the started companion logs its start and exits without
        // opening a socket; the editor shows no dialog and writes the note.
        qputenv("STANDIN_LISTEN", "0");
        window->dispatch(6, Qt::LeftButton, {});
        QVERIFY(dialogs.shown.isEmpty());
        QTRY_VERIFY_WITH_TIMEOUT(hasEvent(QStringLiteral("start")), 20000);
        const QJsonObject start = loggedEvents(QStringLiteral("start")).first();
        QCOMPARE(start.value(QStringLiteral("args")).toVariant().toStringList(),
                 QStringList{QStringLiteral("YuuPac")});
        QCOMPARE(start.value(QStringLiteral("cwd")).toString(), folders.programFolder);
        QCOMPARE(shell.started,
                 (QList<QStringList>{{folders.programFolder + "/vrinvoice", "YuuPac"}}));
        QCOMPARE(writtenNote(), expectedNote());
    }

    void presentCompanionListening_data() {
        QTest::addColumn<bool>("ordinaryKind");
        QTest::newRow("cash on delivery") << false;
        QTest::newRow("ordinary, three address lines") << true;
    }
    // The running companion is brought to the front and takes up the file that is already whole.
    void presentCompanionListening() {
        QFETCH(bool, ordinaryKind);
        if (ordinaryKind) {
            makeWindow(ordinary::ordinaryKind());
            model->setField(model->kind().roles.recipient.addressLines[1],
                            QStringLiteral("二丁目"));
            model->setField(model->kind().roles.recipient.addressLines[2], QStringLiteral("三号"));
        }
        // The companion is pre-started in the program folder; the copy the editor starts finds
        // that socket answering and logs "already running", which is why there are two start
        // events and starts[1] is the editor's.
        startListening(folders.programFolder);
        window->dispatch(6, Qt::LeftButton, {});
        QVERIFY(dialogs.shown.isEmpty());
        QTRY_VERIFY_WITH_TIMEOUT(hasEvent(QStringLiteral("key"), QStringLiteral("122_1")), 20000);
        QTRY_VERIFY_WITH_TIMEOUT(hasEvent(QStringLiteral("already running")), 20000);

        // The one the editor started ran in the program folder with its argument.
        const QList<QJsonObject> starts = loggedEvents(QStringLiteral("start"));
        QCOMPARE(starts.size(), 2);
        QCOMPARE(starts[1].value(QStringLiteral("args")).toVariant().toStringList(),
                 QStringList{QStringLiteral("YuuPac")});
        QCOMPARE(starts[1].value(QStringLiteral("cwd")).toString(), folders.programFolder);

        // Activation first, then the key with its NUL counted; the file was whole when it came.
        QStringList records;
        for (const QJsonObject& line : logged()) {
            const QString event = line.value(QStringLiteral("event")).toString();
            if (event == QLatin1String("activation") || event == QLatin1String("key"))
                records.append(event + QLatin1Char(' ') +
                               line.value(QStringLiteral("bytes")).toString());
        }
        QCOMPARE(records, (QStringList{QStringLiteral("activation "),
                                       QStringLiteral("key ") +
                                           QString::fromLatin1(QByteArray("122_1", 6).toHex())}));
        const QJsonObject key = loggedEvents(QStringLiteral("key")).first();
        // The exchange field is the hex of fromYP.sys as read when the key arrived; its equality
        // with the expected note shows the file was whole before the key was sent.
        QCOMPARE(key.value(QStringLiteral("dwData")).toInt(), 0);
        const QByteArray seen =
            QByteArray::fromHex(key.value(QStringLiteral("exchange")).toString().toLatin1());
        QCOMPARE(seen, expectedNote());
        const QStringList lines = readCp932Lines(seen, 100);
        QCOMPARE(lines.size(), 26);
        QCOMPARE(lines[19], QStringLiteral("山田#$%&太郎"));
        if (ordinaryKind)
            QCOMPARE(lines[18], QStringLiteral("二丁目三号"));
    }

    void companionThatCannotStartIsTold_data() {
        QTest::addColumn<int>("image");
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("contents");
        QTest::addColumn<int>("mode");
        // Image 6 goes with vrinvoice and 9 with vrzip; mode 0644 leaves the file without a run
        // bit, while 0755 with contents that are no program makes the start fail.
        QTest::newRow("セイカル without its run bit")
            << 6 << "vrinvoice"
            << "セイカル" << QByteArray::fromHex("7f454c46") << 0644;
        QTest::newRow("セイカル that is no program")
            << 6 << "vrinvoice"
            << "セイカル" << QByteArray("not a program\n") << 0755;
        QTest::newRow("ジッパロ that is no program")
            << 9 << "vrzip"
            << "ジッパロ" << QByteArray("\0\1\2\3", 4) << 0755;
    }
    // A file that is there but will not run: the user is told which file, nothing is sent.
    void companionThatCannotStartIsTold() {
        QFETCH(int, image);
        QFETCH(QString, program);
        QFETCH(QString, name);
        QFETCH(QByteArray, contents);
        QFETCH(int, mode);
        // A listener elsewhere lets the marker show afterwards that no key or activation came from
        // the editor.
        startListening(temp->filePath(QStringLiteral("elsewhere")));
        const QString path = folders.programFolder + QLatin1Char('/') + program;
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(contents), contents.size());
        file.close();
        QVERIFY(::chmod(QFile::encodeName(path).constData(), mode_t(mode)) == 0);

        window->dispatch(image, Qt::LeftButton, {});

        QCOMPARE(dialogs.shown.size(), 1);
        QCOMPARE(dialogs.shown[0].title, QStringLiteral("[Vorelleアプリ]"));
        QCOMPARE(dialogs.shown[0].text,
                 name + QStringLiteral(" を起動できませんでした\r\n") + path);
        QCOMPARE(dialogs.shown[0].icon, Dialogs::Icon::Warning);
        QCOMPARE(dialogs.shown[0].buttons, Dialogs::Buttons::Ok);
        // The one recorded start is the failed attempt; the message names the full path of the
        // file.
        QCOMPARE(shell.started.size(), 1);
        sendMarker();
        QCOMPARE(loggedEvents(QStringLiteral("key")).size(), 1);
        QVERIFY(loggedEvents(QStringLiteral("activation")).isEmpty());
    }

    // Without the file the companion would take up the previous recipient: nothing is started.
    void unwritableFileStartsNothing() {
        startListening(folders.programFolder);
        // Removing the empty per-user folder makes writing fromYP.sys fail; the message is titled
        // with the kind's caption, nothing is started and nothing is sent.
        QVERIFY(QDir().rmdir(folders.perUserFolder));
        window->dispatch(6, Qt::LeftButton, {});
        QCOMPARE(dialogs.shown.size(), 1);
        QCOMPARE(dialogs.shown[0].title, model->kind().caption);
        QCOMPARE(dialogs.shown[0].text,
                 deliveryNoteNotWritten(folders.perUserFolder + QStringLiteral("/fromYP.sys")));
        QVERIFY(shell.started.isEmpty());
        sendMarker();
        QCOMPARE(loggedEvents(QStringLiteral("key")).size(), 1);
        QVERIFY(loggedEvents(QStringLiteral("activation")).isEmpty());
    }
};

QTEST_MAIN(CompanionStartTest)
#include "companion_start_test.moc"
