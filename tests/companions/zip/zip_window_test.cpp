/*
 * Tests the postal-code search window and its command-line lookup against the postal list named by
 * VR_POSTAL_LIST, which is loaded once and shared by every case. Cases that hand a result over
 * first start an editor process from VR_STANDIN and follow it through its JSON-line log, read by
 * `events()` and `hasEvent()`. `initTestCase` puts the runtime folder, log path, caption and
 * exchange file into the environment before any process starts. `cleanup` kills that editor and
 * removes the log and ynoC.sys after each case, so no case sees another's result.
 */
#include "companions/zip/zip_start.h"
#include "companions/zip/zip_window.h"
#include "core/files/postal_result.h"
#include "core/postal/postal_list.h"
#include "core/text/codepage.h"
#include "platform/bus/socket_folder.h"
#include "tests/support/editor_process.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QLocalSocket>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <csignal>
#include <sys/stat.h>

using namespace vr;

namespace {

// The caption the editors listen on and the window hands its result to.
const QString caller = QStringLiteral("ハコリオ-代金引換[Vorelleアプリ]");

// The static local loads the list only on the first call, so every case and data row shares one
// copy.
const postal::PostalList& keptList() {
    static const postal::PostalList list = postal::PostalList::load(QStringLiteral(VR_POSTAL_LIST));
    return list;
}

// Collects one column's text from each top-level row, for comparing a whole result list at once.
QStringList column(QTreeWidget* tree, int column) {
    QStringList texts;
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        texts.append(tree->topLevelItem(i)->text(column));
    return texts;
}

void shot(QWidget& window, const char* name) {
    if (qEnvironmentVariableIsSet("VR_SHOTS"))
        window.grab().save(qEnvironmentVariable("VR_SHOTS") + QLatin1Char('/') +
                           QLatin1String(name));
}

} // namespace

// `perUser` and `logPath` are set once in `initTestCase`. `editor` holds the process of the
// current case until `cleanup` kills it.
class ZipTest : public QObject {
    Q_OBJECT

    QTemporaryDir temp;
    QString perUser, logPath;
    std::unique_ptr<QProcess> editor;

    // Each non-empty log line is parsed as one JSON object. A missing log gives an empty list, so
    // `hasEvent` stays false until the editor writes.
    QList<QJsonObject> events() {
        QList<QJsonObject> found;
        QFile file(logPath);
        if (!file.open(QIODevice::ReadOnly))
            return found;
        for (const QByteArray& line : file.readAll().split('\n'))
            if (!line.isEmpty())
                found.append(QJsonDocument::fromJson(line).object());
        return found;
    }
    bool hasEvent(const QString& event) {
        for (const QJsonObject& e : events())
            if (e.value("event").toString() == event)
                return true;
        return false;
    }
    // The editor that started the search: listening on its caption until the test ends.
    void startEditor() {
        editor = std::make_unique<QProcess>();
        editor->start(QStringLiteral(VR_STANDIN));
        QVERIFY(editor->waitForStarted());
        // The test polls for up to 20 seconds until the editor logs that it listens. Before that,
        // a hand-over would find no one.
        QTRY_VERIFY_WITH_TIMEOUT(hasEvent(QStringLiteral("listening")), 20000);
    }
    QString resultFile() const { return perUser + QStringLiteral("/ynoC.sys"); }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(keptList().isUsable());
        // Qt expects XDG_RUNTIME_DIR to be accessible only to its owner, so the folder gets
        // owner-only permissions.
        QVERIFY(QDir().mkpath(temp.filePath("runtime")));
        QVERIFY(QFile::setPermissions(temp.filePath("runtime"), QFileDevice::ReadOwner |
                                                                    QFileDevice::WriteOwner |
                                                                    QFileDevice::ExeOwner));
        // These variables are set before any process starts, so every editor started later
        // inherits them.
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(temp.filePath("runtime")));
        perUser = temp.filePath("config/vrparcel");
        logPath = temp.filePath("editor.log");
        qputenv("STANDIN_LOG", QFile::encodeName(logPath));
        qputenv("STANDIN_TITLE", caller.toUtf8());
        // The editor is told where the exchange file is. It reports that file's contents in hex
        // with each key it receives.
        qputenv("STANDIN_EXCHANGE", QFile::encodeName(resultFile()));
    }
    void cleanup() {
        if (editor) {
            editor->kill();
            editor->waitForFinished();
            editor.reset();
        }
        QFile::remove(logPath);
        QFile::remove(resultFile());
    }

    void startArguments_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("expectedCaller");
        QTest::addColumn<QString>("code");
        // `parseZipStart` joins the arguments with blanks and splits only at the first ">>>". For
        // example, "My" and "Editor>>>1000001" give the caller "My Editor" and the code "1000001",
        // and "A>>>1>>>2" gives "A" and "1>>>2".
        QTest::newRow("left button: caption and code")
            << QStringList{caller + ">>>100-0001"} << caller << "100-0001";
        QTest::newRow("left button on an empty box") << QStringList{caller + ">>>"} << caller << "";
        QTest::newRow("other buttons: caption only") << QStringList{caller} << caller << "";
        QTest::newRow("caption split at its blanks by a shell")
            << QStringList{"My", "Editor>>>1000001"} << "My Editor"
            << "1000001";
        QTest::newRow("only the first mark parts") << QStringList{"A>>>1>>>2"} << "A"
                                                   << "1>>>2";
        // No arguments at all leave both caller and code empty.
        QTest::newRow("started by hand") << QStringList{} << ""
                                         << "";
    }
    void startArguments() {
        QFETCH(QStringList, arguments);
        const zip::ZipStart start = zip::parseZipStart(arguments);
        QTEST(start.caller, "expectedCaller");
        QTEST(start.code, "code");
    }

    // Started with a code, the window lists it at once, the first line chosen; Enter writes
    // ynoC.sys before the editor hears F9 with Shift, and the window closes.
    void enterHandsTheAddressToTheEditor_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("expected");
        QTest::newRow("town") << "100-0001"
                              << R"("100-0001","東京都千代田区千代田")";
        QTest::newRow("business code: street and company after the address")
            << "0018501"
            << R"("001-8501","北海道札幌市北区北二十九条西２丁目１番１号　学校法人　創成学園　札幌創成高等学校")";
        // This code covers several towns, and the one on the first row is handed over.
        QTest::newRow("several towns: the first is chosen")
            << "4520961"
            << R"("452-0961","愛知県清須市春日明河原")";
    }
    void enterHandsTheAddressToTheEditor() {
        QFETCH(QString, code);
        QFETCH(QString, expected);
        startEditor();
        zip::ZipWindow window(keptList(), {caller, code}, perUser);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(window.windowTitle(), QStringLiteral("ジッパロ[Vorelleアプリ]"));
        QVERIFY(window.results()->topLevelItemCount() > 0);
        // The first row must already be current, so Enter needs no prior selection.
        QCOMPARE(window.results()->currentItem(), window.results()->topLevelItem(0));
        QTest::keyClick(window.searchBox(), Qt::Key_Return);
        // The test polls because the window closes after the hand-over rather than at the key
        // press.
        QTRY_VERIFY(!window.isVisible());

        // The file holds exactly one CP932 line with CRLF.
        const QByteArray bytes = text::toCp932(expected) + "\r\n";
        QFile file(resultFile());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), bytes);
        // The result file must not be readable by group or others.
        QCOMPARE(file.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther),
                 QFileDevice::Permissions());
        const auto read = readPostalResult(perUser);
        QVERIFY(read);
        // `mid(1, 8)` skips the opening quote and takes the eight-character code, for example
        // 100-0001.
        QCOMPARE(read->postalCode, expected.mid(1, 8));
        QTRY_VERIFY_WITH_TIMEOUT(hasEvent(QStringLiteral("key")), 20000);
        // Each key the editor logged must be 120_1 with the exchange file already holding the
        // expected bytes. This shows the file was written before the key was sent.
        for (const QJsonObject& e : events()) {
            if (e.value("event").toString() != QLatin1String("key"))
                continue;
            QCOMPARE(e.value("text").toString(), QStringLiteral("120_1"));
            QCOMPARE(QByteArray::fromHex(e.value("exchange").toString().toLatin1()), bytes);
        }
    }

    // As the program starts it: the window first, the list read once it is painted, and then the
    // code it was started with listed, the first line chosen.
    void listReadAfterTheFirstPaint() {
        bool read = false;
        zip::ZipWindow window(
            [&]() -> const postal::PostalList& {
                read = true;
                return keptList();
            },
            {caller, "100-0001"}, perUser);
        // The constructor must not call the loader; the list is read only once the shown window is
        // painted.
        QVERIFY(!read);
        window.show();
        QTRY_VERIFY(read);
        // 100-0001 lists exactly one row, and the search box shows the starting code.
        QCOMPARE(column(window.results(), 0), QStringList{"100-0001"});
        QCOMPARE(window.results()->currentItem(), window.results()->topLevelItem(0));
        QCOMPARE(window.searchBox()->text(), QStringLiteral("100-0001"));
    }

    // The real cash-on-delivery editor, waiting on its caption: Enter in the search fills its
    // recipient block, which it keeps in its settings file when it is closed.
    void theRealEditorIsFilled() {
        QTemporaryDir home;
        QProcess editor;
        // The stand-in editors of the other cases were killed and left their socket behind.
        const QString socket = bus::socketPath(bus::socketFolder(), caller);
        // Removing the old socket file lets the new editor listen on the caption.
        QFile::remove(socket);
        // The editor runs with the temporary home and the shared runtime folder, so its socket is
        // found under the same caption.
        vr::testing_support::startEditor(editor, home.path(), temp.filePath("runtime"));
        QVERIFY(editor.waitForStarted());
        // Listening: a connection is taken (and dropped again unused).
        auto answers = [&] {
            QLocalSocket probe;
            probe.connectToServer(socket);
            return probe.waitForConnected(1000);
        };
        // The test polls for up to 30 seconds until a connection succeeds.
        QTRY_VERIFY_WITH_TIMEOUT(answers(), 30000);

        const QString editorPerUser = home.path() + QStringLiteral("/.config/vrparcel");
        // The result goes into the editor's own per-user folder, where it reads it.
        zip::ZipWindow window(keptList(), {caller, QStringLiteral("100-0001")}, editorPerUser);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTest::keyClick(window.searchBox(), Qt::Key_Return);
        QVERIFY(!window.isVisible()); // the editor answered: its import is done

        // SIGTERM is sent only once the editor catches it, so it closes normally and keeps its
        // settings file.
        QVERIFY(vr::testing_support::waitUntilItCatchesSigterm(editor, QDeadlineTimer(30000)));
        ::kill(pid_t(editor.processId()), SIGTERM);
        QVERIFY(editor.waitForFinished(30000));
        QFile settings(editorPerUser + QStringLiteral("/yuuP_D.ini"));
        QVERIFY(settings.open(QIODevice::ReadOnly));
        // The settings file is CP932 with CRLF lines.
        const QStringList lines = text::fromCp932(settings.readAll()).split(QStringLiteral("\r\n"));
        // Text lines of the settings file begin with "###".
        QVERIFY(lines.contains(QStringLiteral("###東京都千代田区千代田")));
        QVERIFY(lines.contains(QStringLiteral("###100-0001")));
    }

    void escapeClosesAndHandsNothing() {
        startEditor();
        zip::ZipWindow window(keptList(), {caller, "1000001"}, perUser);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTest::keyClick(window.searchBox(), Qt::Key_Escape);
        QVERIFY(!window.isVisible());
        // Escape closes the window without writing ynoC.sys.
        QVERIFY(!QFile::exists(resultFile()));
        // The editor is still there and was sent nothing.
        QCOMPARE(editor->state(), QProcess::Running);
        QVERIFY(!hasEvent(QStringLiteral("key")));
    }

    void doubleClickHandsTheClickedLine() {
        startEditor();
        zip::ZipWindow window(keptList(), {caller, "452-0961"}, perUser);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTreeWidget* tree = window.results();
        QTreeWidgetItem* second = tree->topLevelItem(1);
        const QRect place = tree->visualItemRect(second);
        // A single click first makes the second row current, then the double-click hands that row
        // over.
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, place.center());
        QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, place.center());
        QTRY_VERIFY(!window.isVisible());
        const auto read = readPostalResult(perUser);
        QVERIFY(read);
        // Column 1 begins with the six characters 愛知県清須市. The rest must match the handed address.
        QCOMPARE(read->address, QStringLiteral("愛知県清須市") + second->text(1).mid(6));
        QTRY_VERIFY_WITH_TIMEOUT(hasEvent(QStringLiteral("key")), 20000);
    }

    // Nothing listens on the caller's caption: the result is kept and the window says so.
    void callerNotFoundKeepsTheResult() {
        zip::ZipWindow window(
            keptList(), {QStringLiteral("閉じた編集画面[Vorelleアプリ]"), "1000001"}, perUser);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTest::keyClick(window.searchBox(), Qt::Key_Return);
        // With no listener on the caption, the window stays open and reports this in its status.
        QVERIFY(window.isVisible());
        QVERIFY(window.status()->text().contains(QStringLiteral("見つかりません")));
        // The result file is still written, with 1000001 stored as 100-0001.
        QCOMPARE(readPostalResult(perUser)->postalCode, QStringLiteral("100-0001"));
    }

    // Typing narrows the list: a code's start lists every code under it, words of the address
    // every place that has them all.
    void typingSearches_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("firstCode");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("picture");
        // The 〒 mark and the hyphen are accepted in the typed code. 100-00 lists 11 codes, with
        // 100-0000 first.
        QTest::newRow("start of a code") << "〒100-00"
                                         << "100-0000" << 11 << "vrzip-prefix.png";
        QTest::newRow("words in kanji and kana") << "清須市 はるひしん"
                                                 << "452-0961" << 6 << "vrzip-words.png";
        // No place has both words, so no rows are listed and the first code is empty.
        QTest::newRow("nothing matches") << "東京都 清須市"
                                         << "" << 0 << "";
    }
    void typingSearches() {
        QFETCH(QString, typed);
        QFETCH(QString, firstCode);
        QFETCH(int, rows);
        QFETCH(QString, picture);
        zip::ZipWindow window(keptList(), {caller, QString()}, perUser);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Started without a code, the window lists nothing.
        QCOMPARE(window.results()->topLevelItemCount(), 0);
        // One character at a time, as an input method hands them over.
        for (QChar c : typed)
            window.searchBox()->insert(QString(c));
        QCOMPARE(window.results()->topLevelItemCount(), rows);
        // `value(0)` gives an empty string when there are no rows, matching the empty expectation.
        QCOMPARE(column(window.results(), 0).value(0), firstCode);
        // The status line must show text in every case, including when nothing matches.
        QVERIFY(!window.status()->text().isEmpty());
        if (!picture.isEmpty())
            shot(window, picture.toLatin1().constData());
    }

    void listThatCannotBeReadIsTold_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("says");
        // Empty bytes mean no file is written, so the list is missing. Any other bytes make a file
        // the loader cannot use.
        QTest::newRow("missing") << QByteArray() << QStringLiteral("見つかりません");
        QTest::newRow("damaged") << QByteArray("VRZIP1 but not really")
                                 << QStringLiteral("壊れている");
    }
    void listThatCannotBeReadIsTold() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, says);
        const QString path = temp.filePath("list.dat");
        // A list file left by the previous row is removed first.
        QFile::remove(path);
        if (!bytes.isEmpty()) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(bytes);
        }
        const postal::PostalList list = postal::PostalList::load(path);
        zip::ZipWindow window(list, {caller, "1000001"}, perUser);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(window.status()->text().contains(says));
        QCOMPARE(window.results()->topLevelItemCount(), 0);
        // Return with an unreadable list must not write a result.
        QTest::keyClick(&window, Qt::Key_Return);
        QVERIFY(!QFile::exists(resultFile()));
    }

    // The program itself, for scripts: UTF-8 CSV lines and an exit code that says what it found.
    void lookupFromTheCommandLine_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("firstLine");
        // Full-width digits and dash are accepted and print the same line as 100-0001.
        QTest::newRow("a code") << QStringList{"--lookup", "１００－０００１"} << 0
                                << R"("100-0001","東京都千代田区千代田")";
        QTest::newRow("words") << QStringList{"--lookup", "清須市 春日一番割"} << 0
                               << R"("452-0961","愛知県清須市春日一番割")";
        // Exit code 1 means nothing was found, and 2 means there was not exactly one text after
        // --lookup. Both print no line.
        QTest::newRow("nothing found") << QStringList{"--lookup", "0000000"} << 1 << "";
        QTest::newRow("no text") << QStringList{"--lookup"} << 2 << "";
        QTest::newRow("two texts") << QStringList{"--lookup", "a", "b"} << 2 << "";
    }
    void lookupFromTheCommandLine() {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, firstLine);
        QProcess zip;
        zip.start(QStringLiteral(VR_ZIP), arguments);
        QVERIFY(zip.waitForFinished(60000));
        QCOMPARE(zip.exitStatus(), QProcess::NormalExit);
        QCOMPARE(zip.exitCode(), exitCode);
        const QString out = QString::fromUtf8(zip.readAllStandardOutput());
        // Only the first output line is compared. It is empty when nothing is printed.
        QCOMPARE(out.split(QLatin1Char('\n')).value(0), firstLine);
    }
};

QTEST_MAIN(ZipTest)
#include "zip_window_test.moc"
