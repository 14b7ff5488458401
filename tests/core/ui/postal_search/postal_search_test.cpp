/*
 * Tests the postal search hand-off. It covers reading the `ynoC.sys` result file, importing that
 * result with Shift+F9 into the search side's block, and clicking the postal images. A plain click
 * starts the search program, while a modified click imports at once. One test runs a real shell
 * script through `DesktopShell`; the script writes the result and sends the key back over the bus.
 * Another covers the warning shown when the socket folder is open to others. `init` renews the
 * scripted dialogs and the recording shell, so `shown`, `answers` and `started` begin empty.
 * `open` wipes and rebuilds the folder tree for each case.
 */
#include "tests/support/scripted_dialogs.h"
#include "cod/cod_kind.h"
#include "core/files/postal_result.h"
#include "core/model/waybill_model.h"
#include "core/text/codepage.h"
#include "core/ui/image_button.h"
#include "core/ui/main_window.h"
#include "core/ui/postal_search.h"
#include "core/ui/select_all_edit.h"
#include "core/ui/waybill_view.h"
#include "ordinary/ordinary_kind.h"
#include "platform/bus/remote_key_listener.h"
#include "platform/qt/fonts.h"
#include "platform/widgets/shell.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <sys/stat.h>

using namespace vr;

namespace {

// `QVERIFY` and `QCOMPARE` here return from this helper only, so a failed write is recorded but
// the calling test goes on.
void writeAll(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

// Gives an empty array when the file cannot be opened.
QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// This is the window caption handed to the search program. It is also the name the bus listener
// listens under.
const QString caption = QStringLiteral("ハコリオ-代金引換[Vorelleアプリ]");

} // namespace

class PostalSearchTest : public QObject {
    Q_OBJECT

    QTemporaryDir temp;
    Folders folders;
    ScriptedDialogs dialogs;
    RecordingShell recording;
    std::unique_ptr<WaybillModel> model;
    std::unique_ptr<MainWindow> window;
    QTemporaryDir pdf;

    // Takes the shell so `standInProgram` can pass a `DesktopShell` that really starts processes.
    // The other tests pass the recording shell, which only notes each start.
    void open(const EditorKind& kind, Shell& shell) {
        window.reset();
        model = std::make_unique<WaybillModel>(kind);
        QDir(temp.path()).removeRecursively();
        QVERIFY(QDir().mkpath(temp.filePath("Apps/Parcel")));
        QVERIFY(QDir().mkpath(temp.filePath("config/Parcel")));
        folders.programFolder = temp.filePath("Apps/Parcel");
        folders.rootFolder = temp.filePath("root") + QLatin1Char('/');
        folders.perUserFolder = temp.filePath("config/Parcel");
        window = std::make_unique<MainWindow>(
            *model, WindowServices{dialogs, shell, folders, false, pdf.path()});
        window->show();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
    }
    void result(const QString& text) {
        // The result file holds code-page 932 bytes, so the text is encoded before it is written
        // into the per-user folder.
        writeAll(folders.perUserFolder + "/ynoC.sys", text::toCp932(text));
    }
    // Only a release is sent, at the button's centre; the expectations of these tests rest on the
    // button acting on that release.
    void click(int image, Qt::MouseButton button = Qt::LeftButton,
               Qt::KeyboardModifiers modifiers = {}) {
        ImageButton* img = window->image(image);
        QVERIFY(img);
        QTest::mouseRelease(img, button, modifiers, img->rect().center());
    }
    SelectAllEdit* edit(int index) { return window->waybill()->field(index); }

private Q_SLOTS:
    void initTestCase() { installFontSubstitutes(); }
    // Fresh dialogs and a fresh shell keep shown messages, scripted answers and started programs
    // from leaking between rows.
    void init() {
        dialogs = ScriptedDialogs();
        recording = RecordingShell();
    }
    void cleanup() { window.reset(); }

    // ynoC.sys as the search program may write it.
    void reading_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("postalCode");
        QTest::addColumn<QString>("address");
        QTest::newRow("two lines") << "100-0001\r\n東京都千代田区千代田\r\n"
                                   << "100-0001"
                                   << "東京都千代田区千代田";
        QTest::newRow("both quoted on one line") << "\"100-0001\",\"東京都,千代田区\"\r\n"
                                                 << "100-0001"
                                                 << "東京都,千代田区";
        QTest::newRow("blanks before the fields, LF alone") << "  100-0001\n\t 大阪府\n"
                                                            << "100-0001"
                                                            << "大阪府";
        QTest::newRow("plain fields on one line, more after the second")
            << "100-0001,東京都,third\r\n"
            << "100-0001"
            << "東京都";
        // Whatever follows a closing quote, up to the comma, is dropped: `"100"x` reads as `100`.
        QTest::newRow("text after the closing quote dropped") << "\"100\"x,\"東京都\""
                                                              << "100"
                                                              << "東京都";
        QTest::newRow("only a postal code") << "100-0001\r\n"
                                            << "100-0001"
                                            << "";
        QTest::newRow("empty postal code") << "\"\",\"東京都\"\r\n"
                                           << ""
                                           << "東京都";
        // Without a closing quote, the field runs to the end of the text.
        QTest::newRow("unclosed quote runs to the end") << "\"100-0001"
                                                        << "100-0001"
                                                        << "";
        QTest::newRow("empty file") << ""
                                    << ""
                                    << "";
    }
    void reading() {
        QFETCH(QString, text);
        QFETCH(QString, postalCode);
        QFETCH(QString, address);
        // The parser takes decoded text, not file bytes.
        const PostalResult read = parsePostalResult(text);
        QCOMPARE(read.postalCode, postalCode);
        QCOMPARE(read.address, address);
    }

    // The result import on F9 with Shift: the replace question only when the line holds the
    // result and more; No is its default button and keeps the line; the focus goes to the line.
    void import_data() {
        QTest::addColumn<int>("side");
        QTest::addColumn<QString>("present");
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<bool>("yes");
        QTest::addColumn<QString>("postalAfter");
        QTest::addColumn<QString>("lineAfter");

        const QString tokyo = "\"100-0001\",\"東京都千代田区千代田\"";
        // The question comes only when the line begins with the result and holds more. Here `1-1`
        // follows the result, so the user is asked. A different address is replaced without
        // asking, and an equal one is left as it is.
        QTest::newRow("longer line, No")
            << 0 << "東京都千代田区千代田1-1" << tokyo << true << false << "100-0001"
            << "東京都千代田区千代田1-1";
        QTest::newRow("longer line, Yes")
            << 0 << "東京都千代田区千代田1-1" << tokyo << true << true << "100-0001"
            << "東京都千代田区千代田";
        QTest::newRow("different address")
            << 0 << "大阪府大阪市北区" << tokyo << false << false << "100-0001"
            << "東京都千代田区千代田";
        QTest::newRow("equal address")
            << 0 << "東京都千代田区千代田" << tokyo << false << false << "100-0001"
            << "東京都千代田区千代田";
        QTest::newRow("sender side")
            << 1 << "東京都千代田区千代田2" << tokyo << true << false << "100-0001"
            << "東京都千代田区千代田2";
        QTest::newRow("postal code only") << 0 << "大阪府"
                                          << "530-0001\r\n"
                                          << false << false << "530-0001"
                                          << "大阪府";
        // An empty code in the file changes neither field, and the focus stays where it was.
        QTest::newRow("empty postal code changes nothing")
            << 0 << "大阪府"
            << "\"\",\"東京都\"" << false << false << ""
            << "大阪府";
    }
    void import() {
        QFETCH(int, side);
        QFETCH(QString, present);
        QFETCH(QString, file);
        QFETCH(bool, asked);
        QFETCH(bool, yes);
        QFETCH(QString, postalAfter);
        QFETCH(QString, lineAfter);
        open(cod::codKind(), recording);
        // Side 0 is the recipient and side 1 the sender; the indices are the COD editor's fields.
        const int postal = side == 0 ? cod::RecipientPostalCode : cod::SenderPostalCode;
        const int line = side == 0 ? cod::RecipientAddress1 : cod::SenderAddress1;
        model->setField(line, present);
        // A plain click makes the side the search side (the program is missing here: its
        // message, then nothing).
        click(side == 0 ? 9 : 10);
        QCOMPARE(window->postalSearch()->searchSide(), side);
        dialogs.shown.clear();
        edit(cod::ItemName)->setFocus();
        result(file);
        // Rows without `yes` leave the answers empty and expect the line kept.
        if (yes)
            dialogs.answers = {Dialogs::Answer::Yes};

        QTest::keyClick(edit(cod::ItemName), Qt::Key_F9, Qt::ShiftModifier);

        QCOMPARE(dialogs.shown.size(), asked ? 1 : 0);
        if (asked) {
            QCOMPARE(dialogs.shown[0].title, QStringLiteral("ジッパロ-住所自動入力機能"));
            // The expected question quotes the present line and then the result's address, joined
            // by CRLF breaks.
            QCOMPARE(dialogs.shown[0].text, "すでに住所が入力されています\r\n\r\n" + present +
                                                "\r\n を\r\n" + "東京都千代田区千代田" +
                                                "\r\n に置き換えますか？");
            QCOMPARE(dialogs.shown[0].icon, Dialogs::Icon::None);
            QCOMPARE(dialogs.shown[0].buttons, Dialogs::Buttons::YesNoDefaultNo);
        }
        QCOMPARE(model->field(postal), postalAfter);
        QCOMPARE(model->field(line), lineAfter);
        // When a code was read the focus moves to the address line; otherwise it stays on the item
        // name.
        QCOMPARE(QApplication::focusWidget(),
                 postalAfter.isEmpty() ? edit(cod::ItemName) : edit(line));
    }

    // Shift, Ctrl or Alt with a click fills the clicked side at once, caret at the end, and
    // leaves the search side; without ynoC.sys nothing happens.
    void modifiedClick_data() {
        QTest::addColumn<int>("modifier");
        QTest::newRow("shift") << int(Qt::ShiftModifier);
        QTest::newRow("ctrl") << int(Qt::ControlModifier);
        QTest::newRow("alt") << int(Qt::AltModifier);
    }
    void modifiedClick() {
        QFETCH(int, modifier);
        open(cod::codKind(), recording);
        // Before any `ynoC.sys` exists, a modified right click fills nothing and starts nothing.
        click(10, Qt::RightButton, Qt::KeyboardModifiers(modifier));
        QCOMPARE(model->field(cod::SenderPostalCode), QString());
        QVERIFY(recording.started.isEmpty());

        model->setField(cod::SenderAddress1, "東京都千代田区千代田1-1");
        result("\"100-0001\",\"東京都千代田区千代田\"");
        // Unlike the Shift+F9 import, a modified click replaces a line that holds the result and
        // more without asking.
        click(10, Qt::LeftButton, Qt::KeyboardModifiers(modifier));
        QCOMPARE(model->field(cod::SenderPostalCode), QStringLiteral("100-0001"));
        QCOMPARE(model->field(cod::SenderAddress1), QStringLiteral("東京都千代田区千代田"));
        QCOMPARE(QApplication::focusWidget(), edit(cod::SenderAddress1));
        // The caret sits at 10, the length of `東京都千代田区千代田`: 3 + 4 + 3 characters.
        QCOMPARE(edit(cod::SenderAddress1)->cursorPosition(), 10);
        QVERIFY(!edit(cod::SenderAddress1)->hasSelectedText());
        QVERIFY(dialogs.shown.isEmpty());
        QVERIFY(recording.started.isEmpty());
        // The modified click on the sender image leaves the search side at 0, the recipient.
        QCOMPARE(window->postalSearch()->searchSide(), 0);
        // The key then still fills the recipient side.
        window->keyDownHandler().remoteKey(QStringLiteral("120_1"));
        QCOMPARE(model->field(cod::RecipientPostalCode), QStringLiteral("100-0001"));
    }

    // A plain click hands the program the caption and, for the left button only, the code; a
    // missing program is told and the focus has already moved to the code.
    void plainClick() {
        open(cod::codKind(), recording);
        model->setField(cod::RecipientPostalCode, "100");
        click(9, Qt::LeftButton);
        // The version is read back out of the shown text itself, so the check holds for any
        // version number.
        QCOMPARE(dialogs.shown.size(), 1);
        QCOMPARE(dialogs.shown[0].text,
                 QStringLiteral("ジッパロ Ver%1 がインストールされていません")
                         .arg(dialogs.shown[0]
                                  .text.section(QStringLiteral("Ver"), 1)
                                  .section(' ', 0, 0)) +
                     "\r\nVorelleホームページからダウンロードしていただけます\r\nインストールします"
                     "か？");
        QCOMPARE(QApplication::focusWidget(), edit(cod::RecipientPostalCode));
        QVERIFY(recording.started.isEmpty());

        // Only the file's existence matters here, because the recording shell never runs it.
        const QString program = folders.programFolder + "/vrzip";
        writeAll(program, "#!/bin/sh\n");
        // The left click on 9 adds `>>>` and the code `100`. The right and middle clicks pass only
        // the caption. The left click on 10, with the sender code emptied, ends in a bare `>>>`.
        click(9, Qt::LeftButton);
        click(9, Qt::RightButton);
        model->setField(cod::SenderPostalCode, "");
        click(10, Qt::MiddleButton);
        click(10, Qt::LeftButton);
        QCOMPARE(recording.started, (QList<QStringList>{{program, caption + ">>>100"},
                                                        {program, caption},
                                                        {program, caption},
                                                        {program, caption + ">>>"}}));
        // The last plain click, on image 10, makes the sender the search side.
        QCOMPARE(window->postalSearch()->searchSide(), 1);
    }

    // The ordinary editor's blocks: the address goes to its own first address line.
    void ordinaryBlocks() {
        open(ordinary::ordinaryKind(), recording);
        result("100-0001\r\n東京都\r\n");
        // A Ctrl click imports into the ordinary editor's sender fields.
        click(10, Qt::LeftButton, Qt::ControlModifier);
        QCOMPARE(model->field(ordinary::SenderPostalCode), QStringLiteral("100-0001"));
        QCOMPARE(model->field(ordinary::SenderAddress1), QStringLiteral("東京都"));
    }

    // A stand-in search program, started for real, writes ynoC.sys and sends F9 with Shift over
    // the bus to the caption it was given; the window fills the sender block.
    void standInProgram() {
        // A private `XDG_RUNTIME_DIR` keeps the bus socket inside a temporary folder; the old
        // value is put back at the end.
        QTemporaryDir runtime;
        const QByteArray oldRuntime = qgetenv("XDG_RUNTIME_DIR");
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
        DesktopShell shell;
        open(cod::codKind(), shell);
        bus::RemoteKeyListener listener;
        QVERIFY(listener.listen(caption));
        // Keys arriving over the bus are handed to the window's key handler, just as a real key
        // would be.
        connect(&listener, &bus::RemoteKeyListener::keyArrived, window.get(),
                [this](const QString& key) { window->keyDownHandler().remoteKey(key); });

        const QString argsFile = temp.filePath("vrzip-args.txt");
        // The script writes its whole argument to `argsFile`. It then writes `ynoC.sys`, with the
        // text after the last `>>>` as the code and a fixed byte string as the address. Finally it
        // runs `vrparcel-key` with the text before the first `>>>`, which is the caption, and the
        // key.
        const QString script =
            "#!/bin/sh\n"
            "printf '%s' \"$1\" > '" +
            argsFile +
            "'\n"
            "printf '\"%s\",\"\\223\\214\\213\\236\\223s\"\\r\\n' \"${1##*>>>}\" > '" +
            folders.perUserFolder +
            "/ynoC.sys'\n"
            "exec '" VR_BIN_DIR "/vrparcel-key' \"${1%%>>>*}\" 120_1\n";
        const QString program = folders.programFolder + "/vrzip";
        writeAll(program, script.toUtf8());
        // The owner must be able to execute the file for it to start.
        QVERIFY(
            QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        model->setField(cod::SenderPostalCode, "530-0001");
        click(10);
        // The process and the bus reply arrive later, so the comparison is retried for up to 10000
        // ms.
        QTRY_COMPARE_WITH_TIMEOUT(model->field(cod::SenderAddress1), QStringLiteral("東京都"),
                                  10000);
        QCOMPARE(QString::fromUtf8(readAll(argsFile)), caption + ">>>530-0001");
        // The result carries the same code that was sent, so the code field keeps `530-0001`.
        QCOMPARE(model->field(cod::SenderPostalCode), QStringLiteral("530-0001"));
        QCOMPARE(QApplication::focusWidget(), edit(cod::SenderAddress1));
        listener.stop();
        qputenv("XDG_RUNTIME_DIR", oldRuntime);
    }

    void answerThatCannotComeBack_data() {
        QTest::addColumn<int>("folderMode");
        QTest::addColumn<bool>("told");
        // Mode 0700 lets only the owner use the folder; 0755 opens it to others and must produce
        // the warning.
        QTest::newRow("private socket folder") << 0700 << false;
        QTest::newRow("socket folder open to others") << 0755 << true;
    }
    // The search is started all the same (its answer can still be applied by hand); the user
    // learns that it will not arrive by itself.
    void answerThatCannotComeBack() {
        QFETCH(int, folderMode);
        QFETCH(bool, told);
        QTemporaryDir runtime;
        const QString socketFolder = runtime.filePath("vrparcel");
        QVERIFY(QDir().mkdir(socketFolder));
        // `chmod` sets the exact mode, which `mkdir` alone would narrow by the umask.
        QVERIFY(::chmod(QFile::encodeName(socketFolder).constData(), mode_t(folderMode)) == 0);
        const QByteArray oldRuntime = qgetenv("XDG_RUNTIME_DIR");
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
        open(cod::codKind(), recording);
        writeAll(folders.programFolder + "/vrzip", "search");

        click(9);

        // The variable is restored right after the click, so the folder check has to happen within
        // the click itself.
        qputenv("XDG_RUNTIME_DIR", oldRuntime);
        // The program is started in both rows, warned or not.
        QCOMPARE(recording.started.size(), 1);
        if (!told) {
            QCOMPARE(dialogs.shown.size(), 0);
            return;
        }
        QCOMPARE(dialogs.shown.size(), 1);
        QCOMPARE(dialogs.shown[0].title, QStringLiteral("[Vorelleアプリ]"));
        // The warning names the socket folder and tells how to import the result by hand
        // afterwards.
        QCOMPARE(dialogs.shown[0].text,
                 QStringLiteral("ジッパロの検索結果をこの画面に受け取ることができません\r\n"
                                "（受け取りに使うフォルダ %1 が他の人からも使える状態です）\r\n"
                                "検索のあと、Shift キーを押しながら〒の画像をクリックすると"
                                "結果を入れられます")
                     .arg(socketFolder));
        QCOMPARE(dialogs.shown[0].icon, Dialogs::Icon::Warning);
    }
};

QTEST_MAIN(PostalSearchTest)
#include "postal_search_test.moc"
