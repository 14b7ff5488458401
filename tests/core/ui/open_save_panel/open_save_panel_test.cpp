/*
 * Tests the panel that opens, saves and deletes waybill settings files in a data folder under a
 * root folder kept in a temporary directory. Before each test function, `init` builds the folders,
 * a model, a window and a hidden panel, and `cleanup` tears them down. Each test opens the panel
 * with `showFor`, types or clicks through QTest, and then checks the files on disk, the model's
 * bytes, the list, and what the scripted dialogs and the recording shell were asked to show or
 * open. A case that expects no message checks that `dialogs.shown` is empty.
 */
#include "tests/support/scripted_dialogs.h"
#include "cod/cod_kind.h"
#include "cod/settings_layout.h"
#include "core/files/settings_writer.h"
#include "core/model/waybill_model.h"
#include "core/ui/image_button.h"
#include "core/ui/open_save_panel.h"
#include "core/ui/select_all_edit.h"
#include "core/base/folders.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QInputMethodEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace vr;
using Icon = Dialogs::Icon;
using Buttons = Dialogs::Buttons;
using Answer = Dialogs::Answer;

namespace {

// Expected title of the file-missing, failed-save and unusable-name messages.
const QString caption = QStringLiteral("ハコリオ-代金引換[Vorelleアプリ]");
const QString unusableName =
    QStringLiteral("このファイル名は使用できません\n別のファイル名を入力してください");
// Field index used with setField and field. The tests put a person's name here and expect the save
// proposal and an opened file to show up in it.
constexpr int recipientName = 3;

// Gives an empty array when the file cannot be opened, so a missing file compares unequal to any
// real settings bytes.
QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// True only when the file opened and every byte was written.
bool writeBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

// The panel in a stand-in for the main window, over a real program folder (with the address
// book's program file) and a real root folder (with Add_Data) in a temporary folder.
class OpenSavePanelTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> temp;
    // Shared by `init`, by the path helpers and by the panel's context, so all of them see the
    // same program, root and data folders.
    Folders folders;
    std::unique_ptr<WaybillModel> model;
    std::unique_ptr<QWidget> window;
    OpenSavePanel* panel = nullptr;
    // Not rebuilt by `init`. Its shown list and queued answers persist between tests unless
    // `cleanup` clears them.
    ScriptedDialogs dialogs;
    RecordingShell shell;

    // Looks controls up by object name among the panel's descendants. A missing name aborts the
    // whole run with qFatal instead of failing one test.
    template <typename T> T* child(const char* name) {
        T* found = panel->findChild<T*>(QString::fromLatin1(name));
        if (!found)
            qFatal("no control %s", name);
        return found;
    }
    SelectAllEdit* nameBox() { return child<SelectAllEdit>("TextMMM"); }
    QPushButton* actionButton() { return child<QPushButton>("CommandMMM(0)"); }
    QPushButton* deleteButton() { return child<QPushButton>("CommandMMM(1)"); }
    QListWidget* fileList() { return child<QListWidget>("FileMMM"); }
    QString titleBar() { return child<QLabel>("LabelVVer(2)")->text(); }

    QString inData(const QString& name) const {
        return folders.dataFolder + QLatin1Char('/') + name;
    }
    QByteArray bytesOf(const WaybillModel& waybill) const {
        return settingsFileBytes(waybill, cod::settingsLayout());
    }
    QStringList listed() {
        QStringList names;
        for (int i = 0; i < fileList()->count(); ++i)
            names.append(fileList()->item(i)->text());
        return names;
    }
    QStringList dataFiles() const {
        return QDir(folders.dataFolder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }
    // What the user types replaces the box's whole text, as it is selected on entry.
    void type(const QString& text) {
        // Clearing the selection first makes the committed text the box's whole content, even if
        // the box was not fully selected.
        nameBox()->selectAll();
        QTest::keyClick(nameBox(), Qt::Key_Delete);
        // An input-method commit inserts the whole string in one event, Japanese and fullwidth
        // characters included, instead of going key by key.
        QInputMethodEvent commit;
        commit.setCommitString(text);
        QApplication::sendEvent(nameBox(), &commit);
    }
    void saveWaybill(const QString& name, const QString& recipient) {
        QVERIFY(QDir().mkpath(folders.dataFolder));
        // A separate model, so the file on disk can hold a recipient that differs from the one
        // shown on screen.
        WaybillModel other(cod::codKind());
        other.setField(recipientName, recipient);
        QVERIFY(writeSettingsFile(other, inData(name), cod::settingsLayout()));
    }
    bool wholeNameSelected() {
        return nameBox()->hasSelectedText() && nameBox()->selectedText() == nameBox()->text();
    }

private Q_SLOTS:
    void init() {
        // A fresh temporary directory per test, so files from one case never show up in the next.
        temp = std::make_unique<QTemporaryDir>();
        QVERIFY(temp->isValid());
        QDir dir(temp->path());
        QVERIFY(dir.mkpath(QStringLiteral("Apps/Parcel")));
        QVERIFY(dir.mkpath(QStringLiteral("root/Add_Data")));
        folders.programFolder = temp->filePath(QStringLiteral("Apps/Parcel"));
        // The root folder ends with a slash, so the data folder on the next line is joined without
        // a separator.
        folders.rootFolder = temp->filePath(QStringLiteral("root")) + QLatin1Char('/');
        folders.dataFolder = folders.rootFolder + QStringLiteral("Add_Data/ハコリオ_代金引換");
        // The presence of this program file is what the address-book test removes to make the
        // panel ask its question.
        QVERIFY(writeBytes(folders.programFolder + QStringLiteral("/vrnames"), "address book"));

        model = std::make_unique<WaybillModel>(cod::codKind());
        // Passed before the panel is built, from the model the panel is given.
        model->setPrinters({QStringLiteral("P")}, QStringLiteral("P"));
        window = std::make_unique<QWidget>();
        window->resize(792, 542);
        panel = new OpenSavePanel(EditorContext{*model, dialogs, shell, folders, QString()}, false,
                                  window.get());
        // The panel starts hidden; each test makes it visible through `showFor`.
        panel->hide();
        window->show();
        window->activateWindow();
        // Waiting for activation makes the focusWidget checks in the tests meaningful.
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
    }

    void cleanup() {
        // The panel is a Qt child of the window, so resetting the window first destroys it before
        // the model and folders it was handed go away.
        window.reset();
        model.reset();
        temp.reset();
        // The scripted answers and the shell's record live across tests, so they are emptied here.
        dialogs.shown.clear();
        dialogs.answers.clear();
        shell.opened.clear();
    }

    void theDataFolderIsShownWholeOrElidedInTheMiddle() {
        // A short data folder is shown as it is.
        panel->showFor(12);
        QLabel* folder = child<QLabel>("LabelMMM");
        const QString shortPath = QDir::toNativeSeparators(folders.dataFolder);
        // The text is compared only when the full path fits the label's width at this font.
        // Otherwise the label may elide it, and only the tooltip check applies.
        if (folder->fontMetrics().horizontalAdvance(shortPath) <= folder->width())
            QCOMPARE(folder->text(), shortPath);
        QCOMPARE(folder->toolTip(), shortPath);

        // A deep one keeps its start and its end, gives way in the middle, and stays inside
        // the panel; the tooltip holds it whole.
        QDir dir(temp->path());
        const QString deep =
            QStringLiteral("deep/会社の共有フォルダ/発送業務/送り状データ/二〇二六年度/root");
        QVERIFY(dir.mkpath(deep + QStringLiteral("/Add_Data")));
        // A second panel over a root several levels deeper, built on the same window, model and
        // dialogs.
        Folders deepFolders = folders;
        deepFolders.rootFolder = temp->filePath(deep) + QLatin1Char('/');
        deepFolders.dataFolder =
            deepFolders.rootFolder + QStringLiteral("Add_Data/ハコリオ_代金引換");
        auto* deepPanel = new OpenSavePanel(
            EditorContext{*model, dialogs, shell, deepFolders, QString()}, false, window.get());
        deepPanel->showFor(12);
        QLabel* label = deepPanel->findChild<QLabel*>(QStringLiteral("LabelMMM"));
        const QString whole = QDir::toNativeSeparators(deepFolders.dataFolder);
        QCOMPARE(label->toolTip(), whole);
        const QString shown = label->text();
        QVERIFY2(shown.contains(QChar(0x2026)), qPrintable(shown));
        // The first four characters of the full native path must survive the elision.
        QVERIFY(shown.startsWith(whole.left(4)));
        QVERIFY(shown.endsWith(QStringLiteral("代金引換")));
        QVERIFY(label->fontMetrics().horizontalAdvance(shown) <= label->width());
        // The label's right edge must fall inside the panel's width, so an elided path never
        // overflows it.
        QVERIFY(label->geometry().right() < deepPanel->width());
    }

    void saveProposesTheCleanedRecipientNameAndReplacesWithoutAsking() {
        // The fullwidth slash is dropped when the name is proposed, which leaves the name checked
        // below.
        model->setField(recipientName, QStringLiteral("山田／太郎"));
        // Image 13 opens the panel in save mode and 12 in open mode, as the title and button texts
        // checked in these tests show.
        panel->showFor(13);

        QVERIFY(panel->isVisible());
        QCOMPARE(panel->pos(), QPoint(0, 0));
        QCOMPARE(titleBar(), QStringLiteral("　保存"));
        QCOMPARE(actionButton()->text(), QStringLiteral("保存"));
        QCOMPARE(nameBox()->text(), QStringLiteral("山田太郎"));
        QCOMPARE(QApplication::focusWidget(), nameBox());
        // With the whole name selected, the first typed character replaces the proposal.
        QVERIFY(wholeNameSelected());
        // Showing the panel for saving creates the data folder.
        QVERIFY(QFileInfo(folders.dataFolder).isDir());
        // The label may elide the path in its middle; its tooltip holds it whole.
        QCOMPARE(child<QLabel>("LabelMMM")->toolTip(),
                 QDir::toNativeSeparators(folders.dataFolder));

        QTest::mouseClick(actionButton(), Qt::LeftButton);
        QVERIFY(!panel->isVisible());
        // The saved file must hold exactly the bytes the settings writer makes from the model.
        QCOMPARE(fileBytes(inData(QStringLiteral("山田太郎"))), bytesOf(*model));

        // Saving again under the name, this time with Enter in the name box.
        model->setField(0, QStringLiteral("100-0001"));
        panel->showFor(13);
        QTest::keyClick(nameBox(), Qt::Key_Return);
        QVERIFY(!panel->isVisible());
        QCOMPARE(dataFiles(), QStringList{QStringLiteral("山田太郎")});
        QCOMPARE(fileBytes(inData(QStringLiteral("山田太郎"))), bytesOf(*model));
        // Neither save asked before replacing the file.
        QVERIFY(dialogs.shown.isEmpty());
    }

    void typedNameIsCleanedBeforeSaving() {
        panel->showFor(13);
        // The colon, the backslash and the question mark are removed, which leaves "abc.txt".
        type(QStringLiteral("a:b\\c?.txt"));
        QTest::keyClick(nameBox(), Qt::Key_Return);

        // The cleaned name is written back into the box as well as used for the file.
        QCOMPARE(nameBox()->text(), QStringLiteral("abc.txt"));
        QCOMPARE(dataFiles(), QStringList{QStringLiteral("abc.txt")});
    }

    void listsTheSavedWaybillsAndOpensThePickedOne() {
        // A companion folder that must not appear in the list, since only files are listed.
        QVERIFY(QDir().mkpath(inData(QStringLiteral("鈴木.files"))));
        saveWaybill(QStringLiteral("鈴木"), QStringLiteral("鈴木一郎"));
        saveWaybill(QStringLiteral("佐藤"), QStringLiteral("佐藤花子"));
        // The screen's recipient differs from both files, so the check after opening proves the
        // field came from disk.
        model->setField(recipientName, QStringLiteral("画面の宛先"));

        panel->showFor(12);
        QCOMPARE(titleBar(), QStringLiteral("　開く"));
        QCOMPARE(actionButton()->text(), QStringLiteral("開く"));
        // Two entries in this order, with no folder listed.
        QCOMPARE(listed(), (QStringList{QStringLiteral("佐藤"), QStringLiteral("鈴木")}));

        // Index 1 is the second entry listed above.
        QListWidgetItem* suzuki = fileList()->item(1);
        QTest::mouseClick(fileList()->viewport(), Qt::LeftButton, {},
                          fileList()->visualItemRect(suzuki).center());
        // Clicking a listed file copies its name into the box and moves focus there with the name
        // selected.
        QCOMPARE(nameBox()->text(), QStringLiteral("鈴木"));
        QCOMPARE(QApplication::focusWidget(), nameBox());
        QVERIFY(wholeNameSelected());

        QTest::keyClick(nameBox(), Qt::Key_Return);
        QCOMPARE(model->field(recipientName), QStringLiteral("鈴木一郎"));
        QVERIFY(!panel->isVisible());
        QVERIFY(dialogs.shown.isEmpty());
    }

    void openingAMissingNameSaysSoAndChangesNothing() {
        model->setField(recipientName, QStringLiteral("画面の宛先"));
        const QByteArray before = bytesOf(*model);
        panel->showFor(12);
        // No file of this name exists in the data folder.
        type(QStringLiteral("ない"));
        QTest::mouseClick(actionButton(), Qt::LeftButton);

        QCOMPARE(dialogs.shown.size(), 1);
        QCOMPARE(dialogs.shown[0].title, caption);
        QCOMPARE(dialogs.shown[0].text, QStringLiteral("ファイルがありません"));
        QCOMPARE(dialogs.shown[0].icon, Icon::Warning);
        QCOMPARE(dialogs.shown[0].buttons, Buttons::Ok);
        // The model's bytes are unchanged, so nothing was loaded.
        QCOMPARE(bytesOf(*model), before);
        // The panel closes even though the open failed.
        QVERIFY(!panel->isVisible());
    }

    void closingKeepsTheProposedNameForOpening() {
        model->setField(recipientName, QStringLiteral("田中"));
        panel->showFor(13);
        ImageButton* close = panel->closeImage();
        QCOMPARE(close->objectName(), QStringLiteral("ImageOp(20)"));
        // Only a release is sent to the image button, and that alone closes the panel.
        QTest::mouseRelease(close, Qt::LeftButton, {}, close->rect().center());
        QVERIFY(!panel->isVisible());
        // Closing saves nothing.
        QVERIFY(!QFileInfo::exists(inData(QStringLiteral("田中"))));

        model->setField(recipientName, QStringLiteral("別の人"));
        panel->showFor(12);
        // The name proposed for saving carries over to the next opening, even though the model's
        // recipient has since changed.
        QCOMPARE(nameBox()->text(), QStringLiteral("田中"));
        QCOMPARE(actionButton()->text(), QStringLiteral("開く"));
    }

    void deleteRemovesTheWaybillAndTheFilesOfItsCompanionFolder() {
        saveWaybill(QStringLiteral("請求"), QString());
        saveWaybill(QStringLiteral("残す"), QString());
        const QString companion = inData(QStringLiteral("請求.files"));
        QVERIFY(QDir().mkpath(companion));
        QVERIFY(writeBytes(companion + QStringLiteral("/page.htm"), "a"));
        QVERIFY(writeBytes(companion + QStringLiteral("/logo.png"), "b"));
        panel->showFor(12);
        type(QStringLiteral("請求"));
        // The scripted answer given to the delete question.
        dialogs.answers = {Answer::Yes};

        QTest::mouseClick(deleteButton(), Qt::LeftButton);

        QCOMPARE(dialogs.shown.size(), 1);
        QCOMPARE(dialogs.shown[0].title, QStringLiteral("削除"));
        QCOMPARE(dialogs.shown[0].text, QStringLiteral("請求 を削除しますか？"));
        QCOMPARE(dialogs.shown[0].icon, Icon::Warning);
        // いいえ is the default button: Enter alone deletes nothing.
        QCOMPARE(dialogs.shown[0].buttons, Buttons::YesNoDefaultNo);
        // Only the chosen waybill is gone; the other file stays.
        QCOMPARE(dataFiles(), QStringList{QStringLiteral("残す")});
        // The companion folder itself is kept, but the files inside it are removed.
        QVERIFY(QFileInfo(companion).isDir());
        QVERIFY(QDir(companion).isEmpty());
        QCOMPARE(listed(), QStringList{QStringLiteral("残す")});
        // After deleting, the panel stays open with its list refreshed and the typed name still in
        // the box.
        QVERIFY(panel->isVisible());
        QCOMPARE(nameBox()->text(), QStringLiteral("請求"));
    }

    void answeringNoToTheDeleteQuestionLeavesEverything() {
        saveWaybill(QStringLiteral("請求"), QString());
        const QString companion = inData(QStringLiteral("請求.files"));
        QVERIFY(QDir().mkpath(companion));
        QVERIFY(writeBytes(companion + QStringLiteral("/page.htm"), "a"));
        panel->showFor(12);
        type(QStringLiteral("請求"));
        dialogs.answers = {Answer::No};

        QTest::mouseClick(deleteButton(), Qt::LeftButton);

        QCOMPARE(dialogs.shown.size(), 1);
        QCOMPARE(dataFiles(), QStringList{QStringLiteral("請求")});
        // With the answer No, both the waybill and the companion folder's file are left in place.
        QCOMPARE(QDir(companion).entryList(QDir::Files), QStringList{QStringLiteral("page.htm")});
        QVERIFY(panel->isVisible());
    }

    void deletingNothingAsksNothing_data() {
        QTest::addColumn<QString>("typed");
        QTest::newRow("empty name") << QString();
        // Each character in this row is removed by cleaning, which leaves an empty name.
        QTest::newRow("empty after cleaning") << QStringLiteral("／:?");
        QTest::newRow("no such waybill") << QStringLiteral("ない");
        // Names an existing folder rather than a file, so it does not count as a waybill.
        QTest::newRow("a companion folder is no waybill") << QStringLiteral("請求.files");
    }
    void deletingNothingAsksNothing() {
        QFETCH(QString, typed);
        const QString companion = inData(QStringLiteral("請求.files"));
        QVERIFY(QDir().mkpath(companion));
        QVERIFY(writeBytes(companion + QStringLiteral("/page.htm"), "a"));
        panel->showFor(12);
        type(typed);

        QTest::mouseClick(deleteButton(), Qt::LeftButton);

        QVERIFY(dialogs.shown.isEmpty());
        QVERIFY(panel->isVisible());
        // In each row the delete button shows no question and the companion's file survives.
        QVERIFY(QFileInfo::exists(companion + QStringLiteral("/page.htm")));
    }

    void withoutAddressBookOrAddDataTheQuestionIsShown_data() {
        QTest::addColumn<bool>("removeProgram");
        QTest::addColumn<bool>("removeAddData");
        QTest::addColumn<int>("image");
        QTest::addColumn<Answer>("answer");
        // Each row picks which prerequisite to remove, the mode to open in, and the scripted
        // answer to the question.
        QTest::newRow("no address book, open, yes") << true << false << 12 << Answer::Yes;
        QTest::newRow("no address book, save, no") << true << false << 13 << Answer::No;
        QTest::newRow("no Add_Data, save, yes") << false << true << 13 << Answer::Yes;
        QTest::newRow("neither, open, no") << true << true << 12 << Answer::No;
    }
    void withoutAddressBookOrAddDataTheQuestionIsShown() {
        QFETCH(bool, removeProgram);
        QFETCH(bool, removeAddData);
        QFETCH(int, image);
        QFETCH(Answer, answer);
        if (removeProgram)
            QVERIFY(QFile::remove(folders.programFolder + QStringLiteral("/vrnames")));
        if (removeAddData)
            QVERIFY(QDir(folders.rootFolder + QStringLiteral("Add_Data")).removeRecursively());
        dialogs.answers = {answer};

        panel->showFor(image);

        QCOMPARE(dialogs.shown.size(), 1);
        QCOMPARE(dialogs.shown[0].title, QStringLiteral("[Vorelleアプリ]"));
        QCOMPARE(dialogs.shown[0].text,
                 QStringLiteral("この機能はナモリスをインストールして一度起動するとご利用いただけ"
                                "ます\nVorelleホームページを開きますか？"));
        QCOMPARE(dialogs.shown[0].icon, Icon::Information);
        QCOMPARE(dialogs.shown[0].buttons, Buttons::YesNo);
        // A Yes answer makes the shell open exactly one address; a No answer opens nothing.
        const QList<QUrl> expected =
            answer == Answer::Yes
                ? QList<QUrl>{QUrl(QStringLiteral("https://www.vorelle.example/"))}
                : QList<QUrl>{};
        QCOMPARE(shell.opened, expected);
        QVERIFY(!panel->isVisible());
        // The panel stays closed and does not create the data folder while a prerequisite is
        // missing.
        QVERIFY(!QFileInfo::exists(folders.dataFolder));
        // Add_Data is neither created nor removed by the panel; it exists exactly when the row
        // left it in place.
        QCOMPARE(QFileInfo::exists(folders.rootFolder + QStringLiteral("Add_Data")),
                 !removeAddData);
    }

    void aFailedSaveIsReportedAndThePanelStaysUsable() {
        // A folder of that name stands where the file would go.
        QVERIFY(QDir().mkpath(inData(QStringLiteral("使用中"))));
        model->setField(recipientName, QStringLiteral("使用中"));
        panel->showFor(13);

        QTest::mouseClick(actionButton(), Qt::LeftButton);

        QCOMPARE(dialogs.shown.size(), 1);
        QCOMPARE(dialogs.shown[0].title, caption);
        // The message adds the failed file's native path on a second line.
        QCOMPARE(dialogs.shown[0].text,
                 QStringLiteral("ファイルを保存できませんでした\n") +
                     QDir::toNativeSeparators(inData(QStringLiteral("使用中"))));
        QCOMPARE(dialogs.shown[0].icon, Icon::Warning);
        QCOMPARE(dialogs.shown[0].buttons, Buttons::Ok);
        QVERIFY(panel->isVisible());
        QVERIFY(QFileInfo(inData(QStringLiteral("使用中"))).isDir());
        QVERIFY(dataFiles().isEmpty());

        type(QStringLiteral("別名"));
        QTest::keyClick(nameBox(), Qt::Key_Return);
        // Saving under the other name adds no message, so the count stays at one.
        QCOMPARE(dialogs.shown.size(), 1);
        QVERIFY(!panel->isVisible());
        QCOMPARE(fileBytes(inData(QStringLiteral("別名"))), bytesOf(*model));
    }

    void unusableNamesAreRefusedWithAMessage_data() {
        QTest::addColumn<QString>("name");
        // A button value of 0 clicks the action button and 1 clicks delete; image picks open mode
        // (12) or save mode (13).
        QTest::addColumn<int>("button");
        QTest::addColumn<int>("image");
        const QString nul = QStringLiteral("a") + QChar(0) + QStringLiteral("b");
        // 86 characters, each taking three bytes in UTF-8, make the 258 bytes named in its rows.
        const QString tooLong(86, QChar(0x5C71));
        QTest::newRow("dot, save") << QStringLiteral(".") << 0 << 13;
        QTest::newRow("dot dot, save") << QStringLiteral("..") << 0 << 13;
        QTest::newRow("dot dot, open") << QStringLiteral("..") << 0 << 12;
        QTest::newRow("dot dot, delete") << QStringLiteral("..") << 1 << 12;
        // Cleaning drops the fullwidth slash, which leaves "." as the name.
        QTest::newRow("dot made by cleaning, delete") << QStringLiteral("／.") << 1 << 12;
        QTest::newRow("NUL, save") << nul << 0 << 13;
        QTest::newRow("258 bytes, save") << tooLong << 0 << 13;
        QTest::newRow("258 bytes, open") << tooLong << 0 << 12;
    }
    void unusableNamesAreRefusedWithAMessage() {
        QFETCH(QString, name);
        QFETCH(int, button);
        QFETCH(int, image);
        // What "." and ".." would reach as companion folders, and what the NUL would cut to.
        for (const char* companion : {"..files", "...files"}) {
            QVERIFY(QDir().mkpath(inData(QString::fromUtf8(companion))));
            QVERIFY(
                writeBytes(inData(QString::fromUtf8(companion)) + QStringLiteral("/keep"), "k"));
        }
        // The file that a name cut at the NUL would reach. Its content must stay untouched.
        QVERIFY(writeBytes(inData(QStringLiteral("a")), "kept"));
        model->setField(recipientName, QStringLiteral("画面"));
        const QByteArray before = bytesOf(*model);
        panel->showFor(image);
        // setText places the name directly, NUL included, without going through typing.
        nameBox()->setText(name);

        QTest::mouseClick(button == 0 ? actionButton() : deleteButton(), Qt::LeftButton);

        QCOMPARE(dialogs.shown.size(), 1);
        QCOMPARE(dialogs.shown[0].title, caption);
        QCOMPARE(dialogs.shown[0].text, unusableName);
        QCOMPARE(dialogs.shown[0].icon, Icon::Warning);
        QCOMPARE(dialogs.shown[0].buttons, Buttons::Ok);
        QVERIFY(panel->isVisible());
        QCOMPARE(bytesOf(*model), before);
        QCOMPARE(fileBytes(inData(QStringLiteral("a"))), QByteArray("kept"));
        QVERIFY(QFileInfo::exists(inData(QStringLiteral("..files/keep"))));
        QVERIFY(QFileInfo::exists(inData(QStringLiteral("...files/keep"))));
        // The data folder sits inside Add_Data and "..", taken from it, is Add_Data itself. So
        // Add_Data must still hold nothing but the data folder.
        QCOMPARE(QDir(folders.rootFolder + QStringLiteral("Add_Data"))
                     .entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 QStringList{QStringLiteral("ハコリオ_代金引換")});
    }

    void emptyNameDoesNothing_data() {
        QTest::addColumn<QString>("typed");
        QTest::newRow("empty") << QString();
        // Plain and fullwidth quotes, the fullwidth slash and the bar are all removed, which
        // leaves nothing.
        QTest::newRow("empty after cleaning") << QStringLiteral("\"＂／|");
    }
    void emptyNameDoesNothing() {
        QFETCH(QString, typed);
        panel->showFor(13);
        nameBox()->setText(typed);

        QTest::keyClick(nameBox(), Qt::Key_Return);

        QVERIFY(dialogs.shown.isEmpty());
        QVERIFY(panel->isVisible());
        QVERIFY(dataFiles().isEmpty());
        // The cleaned, empty name is written back into the box, while no file or message appears.
        QCOMPARE(nameBox()->text(), QString());
    }
};

// Builds the QApplication and runs each private slot as a test, with `init` before and `cleanup`
// after every function and every data row.
QTEST_MAIN(OpenSavePanelTest)
#include "open_save_panel_test.moc"
