#include "tests/support/scripted_dialogs.h"
#include "cod/cod_kind.h"
#include "core/files/account_file.h"
#include "core/model/waybill_model.h"
#include "core/text/codepage.h"
#include "core/ui/account_list.h"
#include "core/ui/image_button.h"
#include "core/ui/main_window.h"
#include "core/ui/waybill_view.h"
#include "platform/qt/fonts.h"
#include "platform/widgets/popup_menu.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

using namespace vr;

namespace {

// Menus that record what they offered and choose what the test queued; `meanwhile` runs while
// the menu is open, as another program may write the file then.
class ScriptedMenus : public PopupMenus {
public:
    struct Shown {
        QString title;
        QList<Item> items;
    };
    QList<Shown> shown;
    QList<int> choices;
    std::function<void()> meanwhile;

    int choose(const QString& title, const QList<Item>& items, const QPoint&) override {
        shown.append({title, items});
        if (meanwhile)
            std::exchange(meanwhile, nullptr)();
        return choices.isEmpty() ? -1 : choices.takeFirst();
    }
};

QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

void writeAll(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

QByteArray cp932(const QString& text) {
    return text::toCp932(text);
}

const QString entryA = QStringLiteral("00120‐1‐123456‐ヤマダ");
const QString entryB = QStringLiteral("00130‐2‐654321‐スズキ");
const QString entryC = QStringLiteral("00140‐3‐111111‐サトウ");

} // namespace

class AccountListTest : public QObject {
    Q_OBJECT

    QTemporaryDir temp;
    Folders folders;
    QString shared, sharedFile, perUserFile;
    ScriptedDialogs dialogs;
    RecordingShell shell;
    ScriptedMenus menus;
    std::unique_ptr<WaybillModel> model;
    std::unique_ptr<MainWindow> window;
    QTemporaryDir pdf;

    void open(bool withFolder = true, bool withBook = true) {
        window.reset();
        model = std::make_unique<WaybillModel>(cod::codKind());
        QDir dir(temp.path());
        QVERIFY(dir.mkpath("Apps/Parcel"));
        QVERIFY(dir.mkpath("config/Parcel"));
        folders.programFolder = temp.filePath("Apps/Parcel");
        folders.rootFolder = temp.filePath("root") + QLatin1Char('/');
        folders.perUserFolder = temp.filePath("config/Parcel");
        shared = sharedAccountFolder(folders.rootFolder);
        sharedFile = shared + "/yuuKouza.ini";
        perUserFile = folders.perUserFolder + "/yuuKouza.ini";
        if (withFolder)
            QVERIFY(QDir().mkpath(shared));
        if (withBook)
            writeAll(folders.programFolder + "/vrnames", "address book");
        WindowServices services{dialogs, shell, folders, false, pdf.path()};
        services.menus = &menus;
        window = std::make_unique<MainWindow>(*model, services);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }
    void click(Qt::MouseButton button) {
        ImageButton* image = window->image(11);
        QVERIFY(image);
        QTest::mouseRelease(image, button, {}, image->rect().center());
    }
    QListWidget* list() { return window->accountList()->list(); }
    QStringList shownEntries() {
        QStringList entries;
        for (int i = 0; i < list()->count(); ++i)
            entries << list()->item(i)->text();
        return entries;
    }
    void fill(const QStringList& parts) {
        const int fields[] = {cod::TransferSymbol, cod::TransferCheckDigit, cod::TransferNumber,
                              cod::AccountHolder};
        for (int i = 0; i < 4; ++i)
            model->setField(fields[i], parts.value(i));
    }
    QStringList accountFields() {
        return {model->field(cod::TransferSymbol), model->field(cod::TransferCheckDigit),
                model->field(cod::TransferNumber), model->field(cod::AccountHolder)};
    }
    QList<bool> offered() {
        QList<bool> enabled;
        for (const auto& item : menus.shown.last().items)
            enabled << item.enabled;
        return enabled;
    }

private Q_SLOTS:
    void initTestCase() { installFontSubstitutes(); }

    void init() {
        QVERIFY(temp.isValid());
        QDir(temp.path()).removeRecursively();
        QDir().mkpath(temp.path());
        dialogs = ScriptedDialogs();
        shell = RecordingShell();
        menus = ScriptedMenus();
    }
    void cleanup() { window.reset(); }

    // Without the shared folder or the address book there is no list: the question of the
    // open/save panel, whose Yes opens the maker's page; nothing is shown or written.
    void needsTheAddressBook_data() {
        QTest::addColumn<bool>("folder");
        QTest::addColumn<bool>("book");
        QTest::newRow("no shared folder") << false << true;
        QTest::newRow("no address book") << true << false;
    }
    void needsTheAddressBook() {
        QFETCH(bool, folder);
        QFETCH(bool, book);
        open(folder, book);
        writeAll(perUserFile, cp932(entryA + "\r\n"));
        dialogs.answers = {Dialogs::Answer::Yes};
        click(Qt::RightButton);
        QCOMPARE(dialogs.shown.size(), 1);
        QCOMPARE(dialogs.shown[0].title, QStringLiteral("[Vorelleアプリ]"));
        QCOMPARE(
            dialogs.shown[0].text,
            QStringLiteral("この機能はナモリスをインストールして一度起動するとご利用いただけます\n"
                           "Vorelleホームページを開きますか？"));
        QCOMPARE(dialogs.shown[0].icon, Dialogs::Icon::Information);
        QCOMPARE(dialogs.shown[0].buttons, Dialogs::Buttons::YesNo);
        QCOMPARE(shell.opened.size(), 1);
        QVERIFY(menus.shown.isEmpty());
        QVERIFY(!QFileInfo::exists(sharedFile));
        QVERIFY(!list()->isVisible());
    }

    // The left button shows the list under the image and hides it again; an older per-user
    // file seeds the shared one and stays; an entry clicked fills the four fields.
    void leftButtonShowsTheList() {
        open();
        const QByteArray seed = cp932(entryA + "\r\n" + entryB + "\r\n");
        writeAll(perUserFile, seed);
        click(Qt::LeftButton);
        QCOMPARE(readAll(sharedFile), seed);
        QCOMPARE(readAll(perUserFile), seed);
        QVERIFY(list()->isVisible());
        QCOMPARE(shownEntries(), (QStringList{entryA, entryB}));
        ImageButton* image = window->image(11);
        QCOMPARE(list()->parentWidget(), window->waybill());
        QCOMPARE(list()->geometry().topLeft(), image->geometry().bottomLeft() + QPoint(0, 1));

        click(Qt::LeftButton);
        QVERIFY(!list()->isVisible());
        click(Qt::LeftButton);
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, {},
                          list()->visualItemRect(list()->item(1)).center());
        QCOMPARE(accountFields(), (QStringList{"00130", "2", "654321", "スズキ"}));
        QVERIFY(!list()->isVisible());
    }

    // Entries written by the other program: a holder with the sign in it keeps it, an entry
    // with fewer parts empties the fields it lacks.
    void entriesOfOtherPrograms_data() {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QStringList>("fields");
        QTest::newRow("holder containing the sign")
            << "00120‐1‐123456‐ヤマダ‐タロウ"
            << QStringList{"00120", "1", "123456", "ヤマダ‐タロウ"};
        QTest::newRow("two parts") << "00120‐1" << QStringList{"00120", "1", "", ""};
        QTest::newRow("no sign at all") << "00120" << QStringList{"00120", "", "", ""};
        QTest::newRow("empty line") << "" << QStringList{"", "", "", ""};
    }
    void entriesOfOtherPrograms() {
        QFETCH(QString, entry);
        QFETCH(QStringList, fields);
        open();
        fill({"9", "9", "9", "9"});
        writeAll(sharedFile, cp932(entry + "\r\n" + entryA + "\r\n"));
        click(Qt::LeftButton);
        QCOMPARE(list()->count(), 2);
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, {},
                          list()->visualItemRect(list()->item(0)).center());
        QCOMPARE(accountFields(), fields);
    }

    // 保存 and 削除 offered only when they apply; each change reads the file again, so what the
    // other program wrote while the menu was open is kept.
    void saveAndDelete() {
        open();
        writeAll(sharedFile, cp932(entryA + "\r\n" + entryB + "\r\n"));
        fill(accountParts(entryC));
        menus.choices = {1};
        menus.meanwhile = [this] {
            writeAll(sharedFile, cp932(entryA + "\r\n" + entryB + "\r\n" + "00999‐9‐999‐ホカ\r\n"));
        };
        click(Qt::RightButton);
        QCOMPARE(menus.shown.last().title, QStringLiteral("口座番号"));
        QCOMPARE(menus.shown.last().items[0].text, QStringLiteral("呼び出し"));
        QCOMPARE(menus.shown.last().items[1].text, QStringLiteral("保存"));
        QCOMPARE(menus.shown.last().items[2].text, QStringLiteral("削除"));
        QCOMPARE(offered(), (QList<bool>{true, true, false}));
        QCOMPARE(readAll(sharedFile), cp932(entryA + "\r\n" + entryB + "\r\n" +
                                            "00999‐9‐999‐ホカ\r\n" + entryC + "\r\n"));
        QCOMPARE(dialogs.shown.last().title, QStringLiteral("口座番号"));
        QCOMPARE(dialogs.shown.last().text,
                 QStringLiteral("口座番号を保存しました\r\n4件保存済み"));
        QCOMPARE(dialogs.shown.last().icon, Dialogs::Icon::None);
        QCOMPARE(dialogs.shown.last().buttons, Dialogs::Buttons::Ok);

        // The same account again: only 削除; the other program's change meanwhile stays.
        menus.choices = {2};
        menus.meanwhile = [this] {
            writeAll(sharedFile, cp932(entryA + "\r\n" + entryC + "\r\n"));
        };
        click(Qt::RightButton);
        QCOMPARE(offered(), (QList<bool>{true, false, true}));
        QCOMPARE(readAll(sharedFile), cp932(entryA + "\r\n"));
        QCOMPARE(dialogs.shown.last().text, entryC + QStringLiteral(" を削除しました"));

        // One field empty: nothing to save, nothing matching to delete.
        fill({"00120", "1", "", "ヤマダ"});
        click(Qt::RightButton);
        QCOMPARE(offered(), (QList<bool>{true, false, false}));
    }

    // The other program's lines go back byte for byte, also bytes that are no code page 932.
    void otherProgramsBytesKept() {
        open();
        const QByteArray theirs = QByteArray("\x81\xff\x80zz\r\n") + cp932(entryA) + "\r\n";
        writeAll(sharedFile, theirs);
        fill(accountParts(entryB));
        menus.choices = {1};
        click(Qt::RightButton);
        QCOMPARE(readAll(sharedFile), theirs + cp932(entryB) + "\r\n");
        menus.choices = {2};
        click(Qt::RightButton);
        QCOMPARE(readAll(sharedFile), theirs);
    }

    // 呼び出し writes nothing: a file the other program wrote with LF alone stays byte for byte.
    void recallWritesNothing() {
        open();
        const QByteArray theirs = cp932(entryA + "\n" + entryB);
        writeAll(sharedFile, theirs);
        menus.choices = {0};
        click(Qt::RightButton);
        QCOMPARE(readAll(sharedFile), theirs);
        QCOMPARE(dialogs.shown.size(), 0);
    }

    // Deleting the only entry removes the file; with an older per-user copy the file stays
    // empty, so that copy does not bring every entry back at the next click.
    void deletingTheLastEntry_data() {
        QTest::addColumn<bool>("perUserCopy");
        QTest::newRow("no per-user copy") << false;
        QTest::newRow("per-user copy") << true;
    }
    void deletingTheLastEntry() {
        QFETCH(bool, perUserCopy);
        open();
        if (perUserCopy)
            writeAll(perUserFile, cp932(entryA + "\r\n" + entryB + "\r\n"));
        writeAll(sharedFile, cp932(entryA + "\r\n"));
        fill(accountParts(entryA));
        menus.choices = {2};
        click(Qt::RightButton);
        if (perUserCopy)
            QCOMPARE(readAll(sharedFile), QByteArray());
        else
            QVERIFY(!QFileInfo::exists(sharedFile));
        click(Qt::LeftButton);
        QCOMPARE(shownEntries(), perUserCopy ? QStringList() : QStringList());
        QCOMPARE(list()->count(), 0);
    }

    void unreadableListIsToldAndLeft_data() {
        QTest::addColumn<int>("choice");
        QTest::newRow("保存") << 1;
        QTest::newRow("削除") << 2;
    }
    // A list far too long to be read stands for any the editor cannot read: writing would put
    // this waybill's one entry in place of everything the other program keeps there.
    void unreadableListIsToldAndLeft() {
        QFETCH(int, choice);
        open();
        const QByteArray before = cp932(entryB + "\r\n").repeated(200000);
        writeAll(sharedFile, before);
        fill(accountParts(choice == 1 ? entryA : entryB));
        // 削除 is offered only for an entry the list shows; the list cannot be read, so the
        // menu's choice is made as if it had been offered.
        menus.choices = {choice};
        click(Qt::RightButton);
        QCOMPARE(dialogs.shown.size(), 1);
        QCOMPARE(dialogs.shown[0].title, QStringLiteral("口座番号"));
        QCOMPARE(
            dialogs.shown[0].text,
            QStringLiteral("口座番号のファイルを読み込めないため、保存も削除もしませんでした\r\n") +
                sharedFile + QStringLiteral("\r\nファイルはそのまま残してあります"));
        QCOMPARE(dialogs.shown[0].icon, Dialogs::Icon::Warning);
        QVERIFY(readAll(sharedFile) == before);
    }

    // A shared file that cannot be written is told with its path.
    void failedWriteIsTold() {
        open();
        QVERIFY(QDir().mkpath(sharedFile)); // a folder where the file should be
        fill(accountParts(entryA));
        menus.choices = {1};
        click(Qt::RightButton);
        QCOMPARE(dialogs.shown.last().text,
                 QStringLiteral("口座番号のファイルを保存できませんでした\r\n") + sharedFile);
        QCOMPARE(dialogs.shown.last().icon, Dialogs::Icon::Warning);
    }
};

QTEST_MAIN(AccountListTest)
#include "account_list_test.moc"
