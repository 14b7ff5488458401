// The address book's window with a fresh home: a group of 30 addresses in the table, searching,
// marking with Space, the print order, the hand-over to the real editor and the waybill an
// editor sends with 123_1.
#include "cod/cod_kind.h"
#include "companions/names/book/name_book.h"
#include "companions/names/ui/names_window.h"
#include "core/base/folders.h"
#include "core/files/address_book_files.h"
#include "core/files/cp932_lines.h"
#include "core/files/postal_result.h"
#include "core/files/settings_reader.h"
#include "core/model/waybill_model.h"
#include "core/text/codepage.h"
#include "core/ui/open_save_panel.h"
#include "platform/widgets/dialogs.h"
#include "platform/widgets/shell.h"
#include "tests/support/editor_process.h"
#include "tests/support/scripted_dialogs.h"

#include "version.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <csignal>

using namespace vr;
using namespace vr::names;

namespace {

QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// `address()` cycles through these lists with i % 5, i % 5 and i % 6. Each city therefore recurs
// every fifth index, and 大阪 falls on indices 1, 6, 11, 16, 21 and 26 of the 30.
const char* const cities[] = {"東京都千代田区", "大阪府大阪市北区", "北海道札幌市中央区",
                              "福岡県福岡市博多区", "愛知県名古屋市中村区"};
const char* const givenNames[] = {"太郎", "花子", "一郎", "美咲", "健太"};
const char* const familyNames[] = {"山田", "鈴木", "佐藤", "高橋", "田中", "伊藤"};

} // namespace

// Every case shares one temporary home, one set of book folders, the scripted dialogs and the
// recording shell. `initTestCase` fills the book once, so later cases see what earlier ones left:
// marks, the moved order, group 3 from the CSV and added addresses.
class NamesWindowTest : public QObject {
    Q_OBJECT

    QTemporaryDir home;
    // Holds the three paths given in `initTestCase`. The postal search case copies it and changes
    // only the program folder.
    BookFolders folders;
    // Records each question shown (`shown`, `texts()`) and answers it with `answer`, so no case
    // blocks on a real message box.
    ScriptedDialogs dialogs;
    // Records each program start as a list whose first item is the program and whose remaining
    // items are its arguments. Cases read the latest one through `started.last()`.
    RecordingShell shell;

    // Builds a fixed address from its index so other cases can recompute any imported entry. For
    // example, i=4 gives the postal code 128-1052, the address 愛知県名古屋市中村区5-1, no second line, the
    // name 田中健太4 and the phone 07-1004-5012.
    AddressEntry address(int i) const {
        AddressEntry entry;
        // The first part is 100 + 7i and the second is 1000 + 13i padded to four digits, so i=29
        // gives 303-1377.
        entry[Part::PostalCode] =
            QStringLiteral("%1-%2").arg(100 + i * 7).arg(1000 + i * 13, 4, 10, QLatin1Char('0'));
        // The house number is "i+1 - (i%4)+1" after the city, so i=0 ends in 1-1.
        entry[Part::AddressLine1] =
            QString::fromUtf8(cities[i % 5]) + QStringLiteral("%1-%2").arg(i + 1).arg(i % 4 + 1);
        // Only every third address (i % 3 == 0) gets a room line, numbered 101 + i.
        entry[Part::AddressLine2] =
            i % 3 == 0 ? QStringLiteral("ハイツ%1号室").arg(101 + i) : QString();
        // The appended index makes each of the 30 names distinct even where family and given names
        // repeat.
        entry[Part::Name] = QString::fromUtf8(familyNames[i % 6]) +
                            QString::fromUtf8(givenNames[i % 5]) + QString::number(i);
        // Only indices with i % 6 == 0 start with 03, and only i=0 has 1000 in the middle. The
        // search for 03-1000 therefore matches exactly one address.
        entry[Part::Phone] =
            QStringLiteral("0%1-%2-%3").arg(3 + i % 6).arg(1000 + i).arg(5000 + i * 3);
        return entry;
    }

private Q_SLOTS:
    void initTestCase() {
        // The book's questions (delete, overwrite) are answered Yes unless a case says otherwise.
        dialogs.answer = Dialogs::Answer::Yes;
        // The folders are the build's binary folder, a per-user folder under the temporary home's
        // .config, and the home itself with a trailing slash.
        folders = {QStringLiteral(VR_BIN_DIR), home.path() + QStringLiteral("/.config/vrparcel"),
                   home.path() + u'/'};
        // Any text returned here means the folders could not be prepared, and the whole run stops.
        QVERIFY(prepareBookFolders(folders, versionMajor).isEmpty());
        NameBook book(folders.rootFolder);
        QList<AddressEntry> entries;
        for (int i = 0; i < 30; ++i)
            entries.append(address(i));
        // All 30 addresses go into group 1, which is then renamed. Adding 仕入先 as group 2 is why
        // the CSV import's new group becomes group 3.
        QCOMPARE(book.importEntries(1, entries, true), NameBook::ImportResult::Done);
        QVERIFY(book.renameGroup(1, QStringLiteral("お得意様")));
        QVERIFY(book.addGroup(QStringLiteral("仕入先")));
    }

    // The editors offer 保存 once the address book lies beside them and its first start made
    // Add_Data: the waybill is then saved in the kind's data folder under Add_Data.
    void afterTheFirstStartAnEditorSaves() {
        WaybillModel model(cod::codKind());
        model.setPrinters({QStringLiteral("P")}, QStringLiteral("P"));
        model.setField(model.kind().roles.recipient.name, QStringLiteral("初回"));
        // The editor resolves its folders from the same program folder, the home's .config and the
        // book's root. The comparison proves both programs use the same root and so the same
        // Add_Data.
        const Folders editorFolders = resolveFolders(
            {folders.programFolder, home.path() + QStringLiteral("/.config"), folders.rootFolder},
            model.kind().dataSubfolder, model.kind().settingsFileName);
        QCOMPARE(editorFolders.rootFolder, folders.rootFolder);
        QWidget editor;
        editor.resize(792, 542);
        const EditorContext context{model, dialogs, shell, editorFolders, QString()};
        auto* panel = new OpenSavePanel(context, false, &editor);
        editor.show();
        // Cleared so that only dialogs raised by `showFor` are counted.
        dialogs.shown.clear();
        panel->showFor(model.kind().saveImage);
        QVERIFY2(dialogs.shown.isEmpty(), qPrintable(dialogs.texts().join(u'\n')));
        QVERIFY(panel->isVisible());
        // Clicking the first command button saves the waybill. The saved file is expected under
        // the recipient name 初回 in the kind's data folder.
        QTest::mouseClick(panel->findChild<QPushButton*>(QStringLiteral("CommandMMM(0)")),
                          Qt::LeftButton);
        QVERIFY(QFileInfo(editorFolders.dataFolder + QStringLiteral("/初回")).isFile());
    }

    void showsTheGroupAndSearchesEveryColumn() {
        NamesWindow window(folders, dialogs, shell);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(window.windowTitle(), QStringLiteral("ナモリス[Vorelleアプリ]"));
        QCOMPARE(window.currentGroup(), 1);
        QCOMPARE(window.shownMembers().size(), 30);
        // A screenshot is saved only when VR_SHOTS names a folder.
        if (qEnvironmentVariableIsSet("VR_SHOTS"))
            window.grab().save(qEnvironmentVariable("VR_SHOTS") +
                               QStringLiteral("/vrnames-group.png"));
        auto* search = window.findChild<QLineEdit*>(QStringLiteral("search"));
        search->setText(QStringLiteral("大阪"));
        // Six addresses have a 大阪 city (indices 1, 6, 11, 16, 21 and 26).
        QCOMPARE(window.shownMembers().size(), 6);
        search->setText(QStringLiteral("03-1000"));
        // Only address 0 has the phone 03-1000-5000, so the search reaches the phone column.
        QCOMPARE(window.shownMembers().size(), 1);
        search->clear();
    }

    void spaceMarksAndArrowsSetThePrintOrder() {
        NamesWindow window(folders, dialogs, shell);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto* table = window.findChild<QTableView*>(QStringLiteral("addresses"));
        table->setFocus();
        table->selectRow(2);
        const QString third = window.shownMembers()[2];
        // Imported addresses start marked, as the CSV case also checks.
        QVERIFY(isMarkedMember(third));
        // Space toggles the mark of the selected row without moving it.
        QTest::keyClick(table, Qt::Key_Space);
        QVERIFY(!isMarkedMember(window.shownMembers()[2]));
        // Each shown member carries one leading character before the file name, so `mid(1)` names
        // its file in Add_Data/Gro1, which must still exist after unmarking.
        QVERIFY(QFile::exists(home.path() + QStringLiteral("/Add_Data/Gro1/") + third.mid(1)));
        // A second Space marks the row again, and it stays at index 2.
        QTest::keyClick(table, Qt::Key_Space);
        QCOMPARE(window.shownMembers()[2], third);

        // After the move the third address sits at index 1. The hand-over must then write the list
        // in this changed order.
        window.moveInOrder(-1); // the third address goes up to second place
        QCOMPARE(window.shownMembers()[1], third);
        // `handOver(true)` must start vrparceld from the program folder with the single argument
        // napp5.
        QVERIFY(window.handOver(true));
        QVERIFY(!shell.started.isEmpty());
        QCOMPARE(shell.started.last().first(), QStringLiteral(VR_BIN_DIR "/vrparceld"));
        QCOMPARE(shell.started.last().mid(1), QStringList{QStringLiteral("napp5")});
        // The hand-over file is read back from the per-user folder. It must carry mode 2 and the
        // group's folder name Gro1.
        const AddressHandOver handed =
            readAddressHandOver(fileBytes(folders.perUserFolder + QStringLiteral("/add5.sys")));
        QCOMPARE(handed.mode, 2);
        QCOMPARE(handed.groupFolderName, QStringLiteral("Gro1"));
        // The order file is read for 30 members. It must equal the window's order, including the
        // moved address at index 1.
        const QStringList order = readOrderList(
            fileBytes(folders.perUserFolder + QStringLiteral("/vrnamesNList.sys")), 30);
        QCOMPARE(order, window.shownMembers());
        QCOMPARE(order[1], third);
    }

    void oneAddressReachesTheRealEditor() {
        NamesWindow window(folders, dialogs, shell);
        window.show();
        auto* table = window.findChild<QTableView*>(QStringLiteral("addresses"));
        table->selectRow(0);
        const QString expected = address(0)[Part::Name];
        // With row 0 selected, `handOver(false)` records the start. The test then runs that same
        // command line itself.
        QVERIFY(window.handOver(false));
        QProcess editor;
        // HOME, XDG_CONFIG_HOME and XDG_RUNTIME_DIR point into the temporary home, so the editor
        // finds the hand-over in the same per-user folder. The offscreen platform lets it run
        // without a display.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), home.path());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.path() + QStringLiteral("/.config"));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.path());
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        editor.setProcessEnvironment(env);
        editor.start(shell.started.last().first(), shell.started.last().mid(1));
        QVERIFY(editor.waitForStarted());
        // SIGTERM is sent only after the helper sees the editor catch it. The editor then shuts
        // down through its own handling, which leaves yuuP_D.ini written for the checks below.
        QVERIFY(testing_support::waitUntilItCatchesSigterm(editor, QDeadlineTimer(30000)));
        ::kill(pid_t(editor.processId()), SIGTERM);
        QVERIFY(editor.waitForFinished(30000));
        WaybillModel model(cod::codKind());
        QCOMPARE(readSettingsFile(model, folders.perUserFolder + QStringLiteral("/yuuP_D.ini"),
                                  *model.kind().settingsLayout, StoredFile::SettingsFile, false),
                 SettingsReadResult::Read);
        // Address 0 gives 山田太郎0 with the postal code 100-1000.
        QCOMPARE(model.field(model.kind().roles.recipient.name), expected);
        QCOMPARE(model.field(model.kind().roles.recipient.postalCode),
                 address(0)[Part::PostalCode]);
    }

    void csvImportThroughTheMappingDialog() {
        NamesWindow window(folders, dialogs, shell);
        window.show();
        const QString csv = home.filePath(QStringLiteral("orders.csv"));
        QFile file(csv);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QStringList rows{
            QStringLiteral("注文番号,配送先郵便番号,配送先住所,配送先氏名,配送先電話番号,備考")};
        for (int i = 0; i < 12; ++i)
            rows.append(QStringLiteral("A%1,%2,\"%3, 裏口\",%4,%5,")
                            .arg(i)
                            .arg(address(i)[Part::PostalCode], address(i)[Part::AddressLine1],
                                 address(i)[Part::Name], address(i)[Part::Phone]));
        rows.append(QStringLiteral("A99,100-0001,,,,名前も住所もない行"));
        // The file is written in CP932 with CRLF line ends.
        file.write(text::toCp932(rows.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
        file.close();
        QStringList mapped;
        // A zero timer fires inside the modal mapping dialog's event loop. It reads the six
        // guessed columns, picks index 0 of the group box (a new group) and accepts.
        QTimer::singleShot(0, &window, [&] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            for (int c = 1; c <= 6; ++c)
                mapped.append(dialog->findChild<QComboBox*>(QStringLiteral("column%1").arg(c))
                                  ->currentText());
            dialog->findChild<QComboBox*>(QStringLiteral("group"))
                ->setCurrentIndex(0); // a new group
            if (qEnvironmentVariableIsSet("VR_SHOTS"))
                dialog->grab().save(qEnvironmentVariable("VR_SHOTS") +
                                    QStringLiteral("/vrnames-mapping.png"));
            dialog->accept();
        });
        dialogs.shown.clear();
        window.importCsv(csv);
        // 注文番号 and 備考 are left out, and the other four headers map to their parts.
        QCOMPARE(mapped,
                 (QStringList{QStringLiteral("（取り込まない）"), QStringLiteral("郵便番号"),
                              QStringLiteral("住所1"), QStringLiteral("氏名"),
                              QStringLiteral("電話番号"), QStringLiteral("（取り込まない）")}));
        QCOMPARE(dialogs.shown.size(), 1); // the refused row, before anything was written
        QVERIFY2(dialogs.texts().front().contains(QStringLiteral("14行目: 氏名も住所もありません")),
                 qPrintable(dialogs.texts().front()));
        // The new group becomes 3 because groups 1 and 2 already exist.
        QCOMPARE(window.currentGroup(), 3);
        const QList<Member> members = NameBook(folders.rootFolder).members(3);
        // Only the 12 good rows arrive, and they arrive marked.
        QCOMPARE(members.size(), 12);
        QCOMPARE(members[5].entry[Part::AddressLine1],
                 address(5)[Part::AddressLine1] + QStringLiteral(", 裏口"));
        QVERIFY(members[5].marked);
    }

    void postalSearchFillsTheFormWhereItIsInstalled() {
        // An empty program folder has no vrzip, so the window must report the search as missing.
        QTemporaryDir programs;
        BookFolders withSearch = folders;
        withSearch.programFolder = programs.path();
        {
            NamesWindow window(withSearch, dialogs, shell);
            QVERIFY(!window.postalSearchInstalled());
        }
        // A tiny script with owner execute permission is enough for `postalSearchInstalled` to
        // become true. The script itself does nothing.
        QFile search(programs.filePath(QStringLiteral("vrzip")));
        QVERIFY(search.open(QIODevice::WriteOnly));
        search.write("#!/bin/sh\n");
        search.close();
        QVERIFY(search.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        NamesWindow window(withSearch, dialogs, shell);
        window.show();
        QVERIFY(window.postalSearchInstalled());
        // The result is written beforehand, as if the search had already answered.
        QVERIFY(writePostalResult(
            folders.perUserFolder,
            {QStringLiteral("060-0001"), QStringLiteral("北海道札幌市中央区北一条西")}));
        QString address;
        QTimer::singleShot(0, &window, [&] {
            auto* form = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            QVERIFY(form);
            form->findChild<QLineEdit*>(QStringLiteral("postal"))
                ->setText(QStringLiteral("0600001"));
            QTest::mouseClick(form->findChild<QPushButton*>(QStringLiteral("postalSearch")),
                              Qt::LeftButton);
            // Reading the result fills address1 in the open form while it is still modal.
            window.takeUpPostalResult(); // as the search's 120_1 does
            address = form->findChild<QLineEdit*>(QStringLiteral("address1"))->text();
            form->findChild<QLineEdit*>(QStringLiteral("name"))
                ->setText(QStringLiteral("検索太郎"));
            form->accept();
        });
        window.addAddress();
        QVERIFY(!shell.started.isEmpty());
        QCOMPARE(shell.started.last().first(), programs.filePath(QStringLiteral("vrzip")));
        // The search is started with one argument: the window title, ">>>" and the digits typed.
        QCOMPARE(shell.started.last().mid(1),
                 QStringList{QStringLiteral("ナモリス[Vorelleアプリ]>>>0600001")});
        QCOMPARE(address, QStringLiteral("北海道札幌市中央区北一条西"));
        bool found = false;
        for (const Member& member : NameBook(folders.rootFolder).members(window.currentGroup()))
            found = found || (member.entry[Part::Name] == QStringLiteral("検索太郎") &&
                              member.entry[Part::PostalCode] == QStringLiteral("060-0001"));
        QVERIFY(found);
    }

    void waybillFromAnEditorIsOfferedWithItsDuplicate() {
        NamesWindow window(folders, dialogs, shell);
        window.show();
        const qsizetype before = window.shownMembers().size();
        QStringList lines{QStringLiteral("[SendData]")};
        const AddressEntry known = address(4);
        // The record copies address 4, which already exists in group 1, so the dialog must show a
        // duplicate note.
        lines += addressRecordLines(known[Part::PostalCode], known[Part::AddressLine1], QString(),
                                    QString(), known[Part::Name], known[Part::Phone]);
        // The send-info block adds a sender named 当店, which `addSender` accepts too.
        lines += {QStringLiteral("-----送状情報-----"), QStringLiteral("(送元)お名前　:当店"),
                  QStringLiteral("-----送状情報-----"), QStringLiteral("[TextEnd]")};
        // The waybill is written as CP932 lines to add5r.sys in the per-user folder, where
        // `takeUpSentWaybill` reads it.
        QFile sent(folders.perUserFolder + QStringLiteral("/add5r.sys"));
        QVERIFY(sent.open(QIODevice::WriteOnly));
        sent.write(cp932Lines(lines));
        sent.close();
        QString shownNotes;
        // Inside the modal dialog, the zero timer gathers every label's text, checks `addSender`
        // and accepts.
        QTimer::singleShot(0, &window, [&] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            for (QLabel* label : dialog->findChildren<QLabel*>())
                shownNotes += label->text() + u'\n';
            dialog->findChild<QCheckBox*>(QStringLiteral("addSender"))->setChecked(true);
            if (qEnvironmentVariableIsSet("VR_SHOTS"))
                dialog->grab().save(qEnvironmentVariable("VR_SHOTS") +
                                    QStringLiteral("/vrnames-from-editor.png"));
            dialog->accept();
        });
        window.takeUpSentWaybill();
        QVERIFY2(shownNotes.contains(QStringLiteral("同じ氏名・郵便番号")), qPrintable(shownNotes));
        // Both the recipient and the sender are added, even though the recipient duplicates
        // address 4.
        QCOMPARE(window.shownMembers().size(), before + 2); // the recipient and the sender
    }
};

QTEST_MAIN(NamesWindowTest)
#include "names_window_test.moc"
