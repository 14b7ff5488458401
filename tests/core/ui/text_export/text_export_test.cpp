/*
 * Checks the plain-text notice export end to end. exportText asks for a tracking number, confirms
 * the desktop file name, and writes the waybill as CP932 lines ending in CRLF with no group or
 * other read permission. It then opens the file through the shell. Data rows build a WaybillModel
 * of a registry kind, script the input and answers in ScriptedDialogs, and compare the dialogs
 * shown, the single file made, its bytes and the recipient name left in the model. Other slots
 * cover the overwrite question, file names that would leave the desktop or are too long, write
 * failures, the desktop folder lookup, a shell with no handler, and the toolbar image in a real
 * MainWindow.
 */
#include "tests/support/scripted_dialogs.h"
#include "cod/cod_kind.h"
#include "core/model/waybill_model.h"
#include "core/text/codepage.h"
#include "core/ui/image_button.h"
#include "core/ui/main_window.h"
#include "core/ui/text_export_command.h"
#include "kinds/registry.h"
#include "core/base/desktop_folder.h"
#include "platform/qt/fonts.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace vr;

namespace {

// This is the line written after the tracking number in the notice, prefixed by one space. Rows
// without a tracking number have neither line.
const QString page = QStringLiteral("https://www.parcel-post.example/tsuiseki/parcel/index.html");
// A rule of 40 hyphens opens and closes the block holding the tracking number and the delivery
// wish.
const QString rule = QString(40, QLatin1Char('-'));

// An unreadable file yields "<missing>" rather than empty bytes, so a comparison against expected
// content fails visibly instead of matching an empty file.
QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Every file under the folder, relative to it.
QStringList filesUnder(const QString& folder) {
    QStringList found;
    // Hidden and system files and all subfolders are searched, so any stray file shows up.
    // QDir::Files lists files only, so a folder standing where a file would go is not counted.
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        found << QDir(folder).relativeFilePath(it.next());
    // Sorting makes the comparison independent of the iteration order.
    found.sort();
    return found;
}

// A field index of the model and the text setField puts there. Indices differ between kinds, for
// example the acceptance date is 26 to 28 for cod and 14 to 16 for ordinary and collect.
struct Field {
    int index;
    QString text;
};

} // namespace

// Each test slot or data row calls exportText directly with scripted dialogs and a recording
// shell, except fromTheWindow, which goes through a MainWindow.
class TextExportTest : public QObject {
    Q_OBJECT

    ScriptedDialogs dialogs;
    RecordingShell shell;

    // The kind a row names by its id; the row fails when the registry has no such kind.
    static const EditorKind* kindNamed(const QString& id) {
        // findKind returns null for an id that is not registered, and the kind is then null too;
        // notice() turns that into a failure naming the id.
        const KindEntry* entry = findKind(id);
        return entry ? &entry->kind() : nullptr;
    }

private Q_SLOTS:
    // The scripted dialogs and shell are replaced before each row, so dialogs shown, inputs left
    // over and URLs opened in earlier rows do not count.
    void init() {
        dialogs = ScriptedDialogs();
        shell = RecordingShell();
    }

    // Whole waybills exported and the file compared byte for byte with the notice expected.
    void notice_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QList<Field>>("fields");
        QTest::addColumn<int>("band"); // -1: none selected
        // An empty optional stands for the tracking prompt being cancelled, and an empty string
        // for an empty entry. In both cases the file name gets "---" and the notice has no
        // tracking or page line.
        QTest::addColumn<std::optional<QString>>("tracking");
        // For example, date fields "24", "01", "05", tracking "１２３４" and name 山田太郎 give "240105
        // 1234 山田太郎.txt". The full-width digits are narrowed in the file name, while the notice
        // keeps them.
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QStringList>("lines");
        // The recipient field after the export: a full-width comma in the name is turned into a
        // half-width one in the model, while a half-width comma stays.
        QTest::addColumn<QString>("nameAfter");

        const QList<Field> date = {{26, "24"}, {27, "01"}, {28, "05"}};
        // The postal code gains a leading 〒, and the name is followed by " 様". Labelled item and
        // amount lines appear only for fields that were set.
        QTest::newRow("cash on delivery, full-width tracking number")
            << "cod"
            << (date + QList<Field>{{0, "123-4567"},
                                    {1, "東京都千代田区"},
                                    {2, "千代田1-1"},
                                    {3, "山田太郎"},
                                    {4, "03-1234-5678"},
                                    {12, "12"},
                                    {13, "24"},
                                    {14, "りんご"},
                                    {36, "ワレモノ"},
                                    {32, "1,200"},
                                    {33, "300"},
                                    {34, "100"},
                                    {35, "1,600"}})
            << 1 << std::optional<QString>(QStringLiteral("１２３４")) << "240105 1234 山田太郎.txt"
            << QStringList{"24年 01月 05日",
                           "",
                           "〒123-4567",
                           "東京都千代田区",
                           "千代田1-1",
                           "山田太郎 様",
                           "03-1234-5678",
                           "",
                           rule,
                           "お問い合わせ小包番号：１２３４",
                           " " + page,
                           "",
                           "配達希望日：12月24日 12 ～14",
                           rule,
                           "",
                           "品名：りんご",
                           "摘要：ワレモノ",
                           "運賃料金：1,200",
                           "代引・セ：300",
                           "切手別掲：100",
                           "領収金額：1,600"}
            << "山田太郎";
        // A postal code that already starts with 〒 is not given a second one. An empty name
        // becomes "-" in the file name. With no band selected, the wish line keeps its trailing
        // space.
        QTest::newRow("empty name, cancelled tracking number, postal code with its own mark")
            << "cod"
            << (date + QList<Field>{{0, "〒123-4567"}, {12, "12"}, {13, "24"}, {32, "800"}}) << -1
            << std::optional<QString>() << "240105 --- -.txt"
            << QStringList{"24年 01月 05日",
                           "",
                           "〒123-4567",
                           "",
                           "",
                           " 様",
                           "",
                           "",
                           rule,
                           "",
                           "配達希望日：12月24日 ",
                           rule,
                           "",
                           "運賃料金：800"}
            << "";
        // With the day empty, no wish line is written even though band 6 is chosen. The half-width
        // comma and letters become full-width, with 、 for the comma, in the file name only.
        QTest::newRow("half-width name with a comma, no wish for a band, day empty")
            << "cod" << (date + QList<Field>{{3, "ABC,Inc."}, {12, "12"}}) << 6
            << std::optional<QString>(QString()) << "240105 --- ＡＢＣ、Ｉｎｃ．.txt"
            << QStringList{"24年 01月 05日",
                           "",
                           "〒",
                           "",
                           "",
                           "ABC,Inc. 様",
                           "",
                           "",
                           rule,
                           "",
                           rule,
                           ""}
            << "ABC,Inc.";
        // A full-width comma is written as a half-width one in the notice and the model, and as 、
        // in the file name.
        QTest::newRow("full-width comma in the name")
            << "cod" << (date + QList<Field>{{3, "山田，太郎"}}) << -1
            << std::optional<QString>(QStringLiteral("A1")) << "240105 A1 山田、太郎.txt"
            << QStringList{"24年 01月 05日", "", "〒", "",   "",
                           "山田,太郎 様",   "", "",   rule, "お問い合わせ小包番号：A1",
                           " " + page,       "", rule, ""}
            << "山田,太郎";
        // The ordinary kind has a third address line (field 3) and takes the name from field 4.
        // Band 0 gives 午前中, and its amount labels differ from those of cod.
        QTest::newRow("ordinary: third address line and its own closing labels")
            << "ordinary"
            << QList<Field>{{14, "24"},    {15, "02"},      {16, "03"},        {0, "100-0001"},
                            {1, "東京都"}, {2, "千代田区"}, {3, "丸の内ビル"}, {4, "佐藤"},
                            {5, "03"},     {12, "3"},       {13, "4"},         {20, "本"},
                            {22, "520"},   {23, "50"},      {24, "10"},        {25, "580"}}
            << 0 << std::optional<QString>(QStringLiteral("9")) << "240203 9 佐藤.txt"
            << QStringList{"24年 02月 03日",
                           "",
                           "〒100-0001",
                           "東京都",
                           "千代田区",
                           "丸の内ビル",
                           "佐藤 様",
                           "03",
                           "",
                           rule,
                           "お問い合わせ小包番号：9",
                           " " + page,
                           "",
                           "配達希望日：3月4日 午前中",
                           rule,
                           "",
                           "品名：本",
                           "郵便料金：520",
                           "包装用品：50",
                           "その他：10",
                           "領収金額：580"}
            << "佐藤";
        // Only the amount received (field 25) is set among the amounts, and it is still written.
        // Band 5 gives "20～21".
        QTest::newRow("freight collect: its unshown amount received still written")
            << "collect" << QList<Field>{{14, "24"}, {15, "02"}, {16, "03"}, {4, "鈴木"},
                                         {12, "5"},  {13, "6"},  {25, "900"}}
            << 5 << std::optional<QString>() << "240203 --- 鈴木.txt"
            << QStringList{"24年 02月 03日",
                           "",
                           "〒",
                           "",
                           "",
                           "",
                           "鈴木 様",
                           "",
                           "",
                           rule,
                           "",
                           "配達希望日：5月6日 20～21",
                           rule,
                           "",
                           "領収金額：900"}
            << "鈴木";
    }

    void notice() {
        QFETCH(QString, kind);
        QFETCH(QList<Field>, fields);
        QFETCH(int, band);
        QFETCH(std::optional<QString>, tracking);
        QFETCH(QString, fileName);
        QFETCH(QStringList, lines);
        QFETCH(QString, nameAfter);

        QTemporaryDir desktop;
        const EditorKind* editorKind = kindNamed(kind);
        QVERIFY2(editorKind, qPrintable(kind));
        WaybillModel model(*editorKind);
        for (const Field& f : fields)
            model.setField(f.index, f.text);
        // The band is chosen through the option group the kind names as its time band, not through
        // a field.
        if (band >= 0)
            model.selectOption(model.kind().roles.timeBandGroup, band);
        // The one input answers the tracking number prompt, and the one Yes answers the file name
        // confirmation.
        dialogs.inputs = {tracking};
        dialogs.answers = {Dialogs::Answer::Yes};

        exportText(model, dialogs, shell, desktop.path());

        // A successful export shows only the prompt and the confirmation, with no closing message.
        QCOMPARE(dialogs.shown.size(), 2);
        QCOMPARE(dialogs.shown[0].title, model.kind().caption);
        QCOMPARE(dialogs.shown[0].text, QStringLiteral("お問い合わせ小包番号を入力して下さい"));
        QCOMPARE(dialogs.shown[1].title, QStringLiteral("テキスト出力"));
        QCOMPARE(dialogs.shown[1].text,
                 "デスクトップにファイル名を " + fileName + " として出力します");
        QCOMPARE(dialogs.shown[1].icon, Dialogs::Icon::None);
        QCOMPARE(dialogs.shown[1].buttons, Dialogs::Buttons::YesNo);
        QCOMPARE(filesUnder(desktop.path()), QStringList{fileName});
        const QString path = desktop.filePath(fileName);
        // Lines are joined with CRLF, the last line also ends with CRLF, and the whole text is
        // encoded in CP932 before comparing.
        QCOMPARE(readAll(path), text::toCp932(lines.join("\r\n") + "\r\n"));
        // The notice must be readable by neither its group nor others.
        QCOMPARE(QFile::permissions(path) & (QFile::ReadGroup | QFile::ReadOther),
                 QFile::Permissions());
        QCOMPARE(shell.opened, QList<QUrl>{QUrl::fromLocalFile(path)});
        QCOMPARE(model.field(model.kind().roles.recipient.name), nameAfter);
    }

    // No writes nothing, but the name's commas stay changed; an existing file is named in a
    // second line of the question and replaced only after Yes.
    void questionDecides() {
        QTemporaryDir desktop;
        WaybillModel model(cod::codKind());
        model.setField(cod::RecipientName, QStringLiteral("山田，太郎"));
        model.setField(cod::AcceptanceYear, QStringLiteral("24"));
        // Only the year is set and no tracking input is scripted, so the name is "24", then "---",
        // then the name with 、 for its comma.
        const QString name = QStringLiteral("24 --- 山田、太郎.txt");
        const QString path = desktop.filePath(name);

        dialogs.answers = {Dialogs::Answer::No};
        exportText(model, dialogs, shell, desktop.path());
        // After No, nothing is written or opened, yet the model's name already carries the
        // half-width comma.
        QVERIFY(!QFileInfo::exists(path));
        QVERIFY(shell.opened.isEmpty());
        QCOMPARE(model.field(cod::RecipientName), QStringLiteral("山田,太郎"));

        // A file already in place makes the confirmation gain a second line that names it.
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly) && old.write("old") == 3);
        old.close();
        const QString twoLines = "デスクトップにファイル名を " + name +
                                 " として出力します\r\nすでに " + name +
                                 " は出力されています。上書きしますか？";
        dialogs.shown.clear();
        dialogs.answers = {Dialogs::Answer::No};
        exportText(model, dialogs, shell, desktop.path());
        QCOMPARE(dialogs.shown.last().text, twoLines);
        // No leaves the existing file's content as it was.
        QCOMPARE(readAll(path), QByteArray("old"));

        dialogs.shown.clear();
        dialogs.answers = {Dialogs::Answer::Yes};
        exportText(model, dialogs, shell, desktop.path());
        QCOMPARE(dialogs.shown.last().text, twoLines);
        // After Yes the file is replaced. With the month and day empty, the first line reads "24年
        // 月 日".
        QVERIFY(readAll(path).startsWith(text::toCp932(QStringLiteral("24年 月 日\r\n"))));
        // Only the run answered Yes opens the file, once.
        QCOMPARE(shell.opened.size(), 1);
    }

    // Tracking numbers and names that try to leave the desktop stay one file in it; one too
    // long for the file system is told with the path, never written and never silent.
    void hostileNames_data() {
        QTest::addColumn<QString>("tracking");
        QTest::addColumn<QString>("recipient");
        // An empty file name marks a row that must be refused with a message.
        QTest::addColumn<QString>("fileName"); // empty: refused with a message

        // ASCII slashes become full-width slashes, so the name stays a single file in the desktop
        // folder.
        QTest::newRow("climbing with slashes") << "a/../../b"
                                               << "x"
                                               << "24 a／..／..／b x.txt";
        // ".." is kept, since it is only part of a longer name, and the empty recipient becomes
        // "-".
        QTest::newRow("two dots") << ".."
                                  << ""
                                  << "24 .. -.txt";
        // Full-width slashes are kept as they are and are not narrowed into separators.
        QTest::newRow("full-width slash narrowing to a separator") << "／..／..／evil"
                                                                   << "x"
                                                                   << "24 ／..／..／evil x.txt";
        // The yen sign becomes a full-width backslash rather than an ASCII one.
        QTest::newRow("yen sign narrowing to a backslash") << "..￥x"
                                                           << "x"
                                                           << "24 ..＼x x.txt";
        // A NUL character is replaced by the visible symbol U+2400.
        QTest::newRow("NUL in the tracking number")
            << QString("a") + QChar(0) + "b"
            << "x" << QString("24 a") + QChar(0x2400) + "b x.txt";
        // In the recipient name the dots, slashes and letters all become full-width.
        QTest::newRow("slashes in the name") << "1"
                                             << "../../etc"
                                             << "24 1 ．．／．．／ｅｔｃ.txt";
        // A 300-digit tracking number makes a name too long for the file system, so it is refused.
        QTest::newRow("300 characters") << QString(300, QLatin1Char('9')) << "x"
                                        << "";
    }

    void hostileNames() {
        QFETCH(QString, tracking);
        QFETCH(QString, recipient);
        QFETCH(QString, fileName);

        // The desktop lies two levels below a temporary root, so a file that escaped upwards would
        // still show up in filesUnder(root).
        QTemporaryDir root;
        QVERIFY(QDir(root.path()).mkpath("home/Desktop"));
        const QString desktop = root.filePath("home/Desktop");
        WaybillModel model(cod::codKind());
        model.setField(cod::AcceptanceYear, "24");
        model.setField(cod::RecipientName, recipient);
        dialogs.inputs = {tracking};
        dialogs.answers = {Dialogs::Answer::Yes};

        exportText(model, dialogs, shell, desktop);

        if (fileName.isEmpty()) {
            QCOMPARE(filesUnder(root.path()), QStringList());
            QCOMPARE(dialogs.shown.size(), 2);
            QCOMPARE(dialogs.shown[1].title, QStringLiteral("テキスト出力"));
            // The refusal message names the path it would have used, starting with the desktop
            // folder and "/24 ".
            QVERIFY(dialogs.shown[1].text.startsWith(
                QStringLiteral("ファイル名が長すぎるため出力できません\r\n") + desktop + "/24 "));
            QVERIFY(shell.opened.isEmpty());
            return;
        }
        // Exactly one file exists anywhere under the root, and it lies directly in the desktop
        // folder.
        QCOMPARE(filesUnder(root.path()), QStringList{"home/Desktop/" + fileName});
    }

    // A desktop folder that is not there, or a file that cannot be written, is told with its
    // path; nothing is opened.
    void failuresAreTold() {
        QTemporaryDir root;
        WaybillModel model(cod::codKind());
        const QString missing = root.filePath("Desktop");
        // With nothing set in the model, the file name is " --- -.txt": an empty date, then "---"
        // for no tracking number, then "-" for no name.
        exportText(model, dialogs, shell, missing);
        QCOMPARE(dialogs.shown.last().text,
                 "デスクトップのフォルダが見つからないため出力できません\r\n" + missing +
                     "/ --- -.txt");

        // A folder where the file would go cannot be replaced by the notice.
        QVERIFY(QDir(root.path()).mkpath("Desktop/ --- -.txt"));
        dialogs.answers = {Dialogs::Answer::Yes};
        exportText(model, dialogs, shell, missing);
        QCOMPARE(dialogs.shown.last().text,
                 "ファイルを出力できませんでした\r\n" + missing + "/ --- -.txt");
        // The failed write leaves that folder in place, and nothing is opened.
        QVERIFY(QFileInfo(missing + "/ --- -.txt").isDir());
        QVERIFY(shell.opened.isEmpty());
    }

    void desktopOfTheUser_data() {
        QTest::addColumn<QByteArray>("userDirs"); // empty: no user-dirs.dirs
        QTest::addColumn<QStringList>("folders"); // made under the home folder
        QTest::addColumn<QString>("expected");    // under the home folder; empty: the home
        // The desktop folder named in user-dirs.dirs is used when it exists.
        QTest::newRow("the XDG desktop folder")
            << QByteArray("XDG_DESKTOP_DIR=\"$HOME/デスクトップ\"\n") << QStringList{"デスクトップ"}
            << "デスクトップ";
        // A named desktop folder that is missing gives the home folder, even though a Desktop
        // folder exists there.
        QTest::newRow("the XDG desktop folder named but missing")
            << QByteArray("XDG_DESKTOP_DIR=\"$HOME/デスクトップ\"\n") << QStringList{"Desktop"}
            << "";
        // Without user-dirs.dirs, an existing Desktop folder under the home folder is used.
        QTest::newRow("no XDG name, a Desktop folder")
            << QByteArray() << QStringList{"Desktop"} << "Desktop";
        QTest::newRow("no XDG name, no Desktop folder") << QByteArray() << QStringList{} << "";
    }
    // The desktop is the desktop's own folder (XDG) when it exists, else the home folder: the
    // export must not fail for a folder nobody made.
    void desktopOfTheUser() {
        QFETCH(QByteArray, userDirs);
        QFETCH(QStringList, folders);
        QFETCH(QString, expected);
        QTemporaryDir home;
        const QByteArray oldHome = qgetenv("HOME"), oldConfig = qgetenv("XDG_CONFIG_HOME");
        qputenv("HOME", QFile::encodeName(home.path()));
        // XDG_CONFIG_HOME points into the temporary home, so the user-dirs.dirs written below is
        // the one desktopFolder reads.
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath(".config")));
        QVERIFY(QDir(home.path()).mkpath(".config"));
        for (const QString& folder : folders)
            QVERIFY(QDir(home.path()).mkpath(folder));
        if (!userDirs.isEmpty()) {
            QFile dirs(home.filePath(".config/user-dirs.dirs"));
            QVERIFY(dirs.open(QIODevice::WriteOnly));
            dirs.write(userDirs);
            dirs.close();
        }
        // The lookup runs before the environment is restored, and the comparison after it. A
        // failing QCOMPARE returns from the slot, and the real HOME has to be back by then.
        const QString found = desktopFolder();
        qputenv("HOME", oldHome);
        qputenv("XDG_CONFIG_HOME", oldConfig);
        QCOMPARE(found, expected.isEmpty() ? home.path() : home.filePath(expected));
    }

    // No program for text files: the notice is written all the same and the user is told where.
    void noHandlerSaysWhereTheFileIs() {
        class NoHandler : public RecordingShell {
        public:
            // The URL is still recorded before reporting that no program could open it.
            bool openUrl(const QUrl& url) override {
                RecordingShell::openUrl(url);
                return false;
            }
        } noHandler;
        QTemporaryDir desktop;
        WaybillModel model(cod::codKind());
        dialogs.answers = {Dialogs::Answer::Yes};
        exportText(model, dialogs, noHandler, desktop.path());
        // With an empty model, the file gets the name " --- -.txt" and is written even though
        // opening it fails.
        const QString path = desktop.filePath(" --- -.txt");
        QVERIFY(QFileInfo(path).isFile());
        QCOMPARE(noHandler.opened, QList<QUrl>{QUrl::fromLocalFile(path)});
        QCOMPARE(dialogs.shown.last().title, QStringLiteral("テキスト出力"));
        // The message ends with the path of the written file, so the user can open it by hand.
        QCOMPARE(
            dialogs.shown.last().text,
            QStringLiteral("テキストファイルを出力しましたが、開くプログラムが見つかりません。\r\n"
                           "次のファイルを開いて下さい。\r\n") +
                path);
    }

    // The toolbar image of the real window runs the export with any mouse button.
    void fromTheWindow() {
        installFontSubstitutes();
        QTemporaryDir desktop, pdf;
        WaybillModel model(cod::codKind());
        Folders folders;
        folders.programFolder = QStringLiteral("/opt/parcel");
        WindowServices services{dialogs, shell, folders, false, pdf.path()};
        // The desktop folder is overridden here so that the window's export writes into the
        // temporary folder instead of the user's desktop.
        services.desktopFolder = desktop.path();
        MainWindow window(model, services);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        model.setField(cod::RecipientName, "山田");
        dialogs.inputs = {QStringLiteral("55")};
        dialogs.answers = {Dialogs::Answer::Yes};
        ImageButton* image = window.image(7);
        QVERIFY(image);
        QCOMPARE(image->toolTip(), QStringLiteral("メモ帳：テキストファイル出力 (Ctrl+E)"));
        // The export runs on the release of a right button, not only on a left click.
        QTest::mouseRelease(image, Qt::RightButton, {}, image->rect().center());
        // Only the recipient name is set, so the empty date leaves a leading space before the
        // tracking number 55.
        QCOMPARE(filesUnder(desktop.path()), QStringList{" 55 山田.txt"});
        QCOMPARE(shell.opened, QList<QUrl>{QUrl::fromLocalFile(desktop.filePath(" 55 山田.txt"))});
    }
};

// QTEST_MAIN creates the QApplication that MainWindow needs in fromTheWindow.
QTEST_MAIN(TextExportTest)
#include "text_export_test.moc"
