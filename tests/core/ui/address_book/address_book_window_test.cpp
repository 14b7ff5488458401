// The address-book link as a user meets it in the editor window: the send from the toolbar
// reaching a stand-in address book, the import at a start with napp5, group mode, and group
// prints on the built-in PDF printer read back page by page.
#include "cod/cod_kind.h"
#include "core/base/maker.h"
#include "core/files/cp932_lines.h"
#include "core/link/address_book.h"
#include "core/link/companions.h"
#include "core/model/waybill_model.h"
#include "core/ui/address_book_link.h"
#include "core/ui/group_printing.h"
#include "core/ui/image_button.h"
#include "core/ui/main_window.h"
#include "core/ui/select_all_edit.h"
#include "core/ui/waybill_view.h"
#include "ordinary/ordinary_kind.h"
#include "platform/bus/remote_key_listener.h"
#include "platform/qt/fonts.h"
#include "platform/qt/printers.h"
#include "tests/support/pdf_words.h"
#include "tests/support/scripted_dialogs.h"
#include "tests/support/test_files.h"
#include "version.h"

#include <QDir>
#include <QFile>
#include <QMutex>
#include <QProgressDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <memory>

using namespace vr;

using vr::testing_support::writeWholeFile;

namespace {

QStringList record(const QString& name, const QString& postal) {
    QStringList lines(addressRecordLineCount);
    lines[0] = postal;
    lines[1] = QStringLiteral("住所") + name;
    lines[2] = QStringLiteral("二行目");
    lines[4] = name;
    lines[6] = QStringLiteral("03-0000");
    return lines;
}

} // namespace

// A fresh temporary root per test holds the program, per-user, group and PDF folders. The cod
// model prints only to the built-in PDF printer, so each print can be read back from pdfFolder.
class AddressBookWindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> root;
    std::unique_ptr<WaybillModel> model;
    std::unique_ptr<MainWindow> window;
    ScriptedDialogs dialogs;
    RecordingShell shell;
    Folders folders;
    QString pdfFolder;
    const QStringList names = {QStringLiteral("一郎"), QStringLiteral("二郎"),
                               QStringLiteral("三郎")};

    // The group folder handed to group mode. Tests that never create it exercise the missing-group
    // path.
    QString groupFolder() const { return root->filePath(QStringLiteral("Add_Data/Gro1")); }

    // Writes one member file in the record's CP932 form. Across these tests, a file name that
    // starts with ■ is what marks the member for printing.
    void member(const QString& file, const QString& name) {
        QVERIFY(writeWholeFile(groupFolder() + QLatin1Char('/') + file,
                               cp932Lines(record(name, QStringLiteral("1000001")))));
    }
    // ■一郎, 二郎 (unmarked), ■三郎.
    void threeMembers() {
        member(QStringLiteral("■1"), names[0]);
        member(QStringLiteral("2"), names[1]);
        member(QStringLiteral("■3"), names[2]);
    }

    // Hidden files are listed too, so no output file can escape the count.
    QStringList pdfs() const { return QDir(pdfFolder).entryList(QDir::Files | QDir::Hidden); }

    // Mode and order list go into the hand-over. Mode 1 prints in folder name order and mode 2
    // follows the order list. Image 30 is the toolbar image that starts the run.
    void printGroup(int mode, const QStringList& order = {}) {
        window->enterGroupMode(link::GroupHandOver{mode, groupFolder(), order});
        QTest::mouseClick(window->image(30), Qt::LeftButton);
    }

    QStringList printedPages() {
        // When there is not exactly one PDF, the result is a single line listing the files, so the
        // following QCOMPARE fails and shows what was written.
        if (pdfs().size() != 1)
            return {QStringLiteral("PDFs: %1").arg(pdfs().join(u' '))};
        // Returns, for each page, the names from `names` that appear on it.
        return test::namesPerPage(QDir(pdfFolder).filePath(pdfs().front()), names);
    }

private Q_SLOTS:
    void initTestCase() {
        installFontSubstitutes();
        // The stand-in address book's socket lies in a runtime folder of this test's own.
        static QTemporaryDir runtime;
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    }

    void init() {
        // A new root per test, so no member, PDF or marker file left by one test reaches the next.
        root = std::make_unique<QTemporaryDir>();
        folders = Folders{};
        folders.programFolder = root->filePath(QStringLiteral("program"));
        folders.rootFolder = root->path() + QLatin1Char('/');
        folders.perUserFolder = root->filePath(QStringLiteral("user"));
        QDir().mkpath(folders.programFolder);
        QDir().mkpath(folders.perUserFolder);
        pdfFolder = root->filePath(QStringLiteral("pdf"));
        QDir().mkpath(pdfFolder);
        model = std::make_unique<WaybillModel>(cod::codKind());
        // The built-in PDF printer is both the only printer and the chosen one, so printing never
        // reaches a real device.
        model->setPrinters({builtInPdfPrinterName()}, builtInPdfPrinterName());
        window = std::make_unique<MainWindow>(
            *model, WindowServices{dialogs, shell, folders, false, pdfFolder});
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        // The sender is filled in so the group-mode test can show that it survives while the
        // recipient block is cleared.
        model->setField(cod::SenderName, QStringLiteral("送り主"));
    }

    void cleanup() {
        // Window before model, as the window was built on the model. The recorded dialogs and
        // shell calls are cleared so each test counts only its own. Resetting root deletes the
        // folder tree.
        window.reset();
        model.reset();
        dialogs.shown.clear();
        dialogs.answers.clear();
        shell.opened.clear();
        shell.started.clear();
        root.reset();
    }

    void groupModeCoversTheRecipientBlockAndKeepsTheSender() {
        model->setField(0, QStringLiteral("1000001"));
        model->setField(3, QStringLiteral("前の人"));
        // Without add5.sys in the per-user folder, nothing is handed over.
        QVERIFY(link::importHandOver(*model, folders.perUserFolder, folders.rootFolder) ==
                std::nullopt); // no add5.sys: nothing
        // A two-line add5.sys is enough for importHandOver to return a group.
        QVERIFY(writeWholeFile(folders.perUserFolder + QStringLiteral("/add5.sys"),
                               cp932Lines({QStringLiteral("1"), QStringLiteral("1")})));
        const auto group = link::importHandOver(*model, folders.perUserFolder, folders.rootFolder);
        QVERIFY(group);
        window->enterGroupMode(*group);

        auto* panel = window->findChild<QWidget*>(QStringLiteral("PictureComR(0)"));
        auto* overlay = window->findChild<QWidget*>(QStringLiteral("PictureComR(1)"));
        QVERIFY(panel && panel->isVisible());
        QVERIFY(overlay && overlay->isVisible());
        // The panel covers the top 730×64 of the picture, and the cod overlay sits at (26, 51).
        QCOMPARE(panel->geometry(), QRect(0, 0, 730, 64));
        QCOMPARE(overlay->pos(), QPoint(26, 51));
        QCOMPARE(window->image(30)->toolTip(), QStringLiteral("連続印刷開始"));
        QVERIFY(!window->waybill()->swapButton()->isVisible());
        // The first five fields, the recipient block, are hidden and emptied, including the postal
        // code and name set above.
        for (int i = 0; i < 5; ++i) {
            QVERIFY(!window->waybill()->field(i)->isVisible());
            QCOMPARE(model->field(i), QString());
        }
        QVERIFY(window->waybill()->field(cod::SenderName)->isVisible());
        QCOMPARE(model->field(cod::SenderName), QStringLiteral("送り主"));
        // The screenshot is saved to the system temp folder for inspection; nothing checks it.
        window->grab().save(QDir::temp().filePath(QStringLiteral("vr-group-mode.png")));
    }

    void theOrdinaryOverlayStandsAtItsOwnPlace() {
        WaybillModel ordinary(ordinary::ordinaryKind());
        MainWindow w(ordinary, WindowServices{dialogs, shell, folders, false, pdfFolder});
        w.show();
        w.enterGroupMode(link::GroupHandOver{1, groupFolder(), {}});
        auto* overlay = w.findChild<QWidget*>(QStringLiteral("PictureComR(1)"));
        QVERIFY(overlay);
        // The ordinary kind places its overlay at (107, 34) and hides six fields instead of five.
        QCOMPARE(overlay->pos(), QPoint(107, 34));
        for (int i = 0; i < 6; ++i)
            QVERIFY(!w.waybill()->field(i)->isVisible());
        QVERIFY(w.waybill()->field(6)->isVisible());
    }

    void groupPrintsOnePagePerMarkedMemberInFolderOrder() {
        threeMembers();
        printGroup(1);
        // ■1 and ■3 print in name order, and the unmarked 2 is skipped.
        QCOMPARE(printedPages(), (QStringList{names[0], names[2]}));
        // The PDF is told once; nothing else.
        QCOMPARE(dialogs.shown.size(), 1);
        // The only dialog is the notice that the PDF was printed.
        QVERIFY(dialogs.shown[0].text.startsWith(QStringLiteral("PDFファイルに印刷しました。")));
    }

    void copiesGiveEachMemberItsPagesInTurn() {
        threeMembers();
        model->setSetting(Setting::Copies, QStringLiteral("2"));
        printGroup(1);
        // With two copies, each member's copies come together (A A C C), not collated (A C A C).
        QCOMPARE(printedPages(), (QStringList{names[0], names[0], names[2], names[2]}));
    }

    void theOrderListDecidesTheOrder() {
        threeMembers();
        printGroup(2, {QStringLiteral("■3"), QStringLiteral("2"), QStringLiteral("■1")});
        // The order list wins over name order, so 三郎 prints before 一郎. The unmarked 2 is still
        // skipped.
        QCOMPARE(printedPages(), (QStringList{names[2], names[0]}));
    }

    void anUnreadableMemberIsSkippedAndNamed() {
        member(QStringLiteral("■1"), names[0]);
        member(QStringLiteral("■3"), names[2]);
        QFile big(groupFolder() + QStringLiteral("/■壊れた"));
        QVERIFY(big.open(QIODevice::WriteOnly));
        // 8 MiB makes the file unreadable as a member while it still sorts among the marked ones.
        QVERIFY(big.resize(qint64(8) * 1024 * 1024)); // far beyond any member file
        big.close();
        printGroup(1);
        // ■1, ■3, ■壊れた in name order: the broken one last, after 三郎.
        QCOMPARE(printedPages(), (QStringList{names[0], names[2]}));
        // Two dialogs: the PDF notice first, then the list of unreadable members.
        QCOMPARE(dialogs.shown.size(), 2);
        QCOMPARE(dialogs.shown[1].text,
                 link::unreadableMembersMessage({QStringLiteral("■壊れた")}));
        // The message lists the member's name without its ■ mark.
        QVERIFY(dialogs.shown[1].text.endsWith(QStringLiteral("\r\n壊れた")));
    }

    void nothingMarkedPrintsNothingAndSaysNoneIsMarked() {
        member(QStringLiteral("1"), names[0]);
        member(QStringLiteral("2"), names[1]);
        printGroup(1);
        // With no marked member, no PDF is produced at all, not even an empty one.
        QVERIFY(pdfs().isEmpty());
        QCOMPARE(dialogs.shown.size(), 1);
        QCOMPARE(dialogs.shown[0].text,
                 QStringLiteral("このグループには印刷の印（■）が付いたお届け先がありません。\r\n"
                                "ナモリスで印刷するお届け先に印を付けて下さい。"));
        QCOMPARE(dialogs.shown[0].title, cod::codKind().caption);
        QCOMPARE(dialogs.shown[0].icon, Dialogs::Icon::Information);
    }

    // A marked member the order list names whose file is gone is named as an unreadable one is;
    // with nothing else marked, nothing prints.
    void aMarkedMemberWhoseFileIsMissingIsNamed_data() {
        // order is the list handed over, pages the names expected per page, and named the members
        // the final warning must list.
        QTest::addColumn<QStringList>("order");
        QTest::addColumn<QStringList>("pages");
        QTest::addColumn<QStringList>("named");
        QTest::newRow("among printed members")
            << QStringList{QStringLiteral("■3"), QStringLiteral("■消えた"), QStringLiteral("■1")}
            << QStringList{names[2], names[0]} << QStringList{QStringLiteral("■消えた")};
        QTest::newRow("the only marked one")
            << QStringList{QStringLiteral("2"), QStringLiteral("■消えた"), QStringLiteral("1")}
            << QStringList{} << QStringList{QStringLiteral("■消えた")};
    }
    void aMarkedMemberWhoseFileIsMissingIsNamed() {
        QFETCH(QStringList, order);
        QFETCH(QStringList, pages);
        QFETCH(QStringList, named);
        member(QStringLiteral("■1"), names[0]);
        member(QStringLiteral("2"), names[1]);
        member(QStringLiteral("■3"), names[2]);
        // In the second row the order list lacks ■1, so ■1 and ■3 are renamed to unmarked names.
        // The missing ■消えた is then the only marked member, and nothing prints.
        if (!order.contains(QStringLiteral("■1"))) {
            QFile::rename(groupFolder() + QStringLiteral("/■1"),
                          groupFolder() + QStringLiteral("/1"));
            QFile::rename(groupFolder() + QStringLiteral("/■3"),
                          groupFolder() + QStringLiteral("/3"));
        }
        printGroup(2, order);
        // With no page expected there must be no PDF, since printedPages would otherwise report
        // the missing file.
        if (pages.isEmpty()) {
            QVERIFY(pdfs().isEmpty());
        } else {
            QCOMPARE(printedPages(), pages);
        }
        QVERIFY(!dialogs.shown.isEmpty());
        // The warning comes last, after any PDF notice, and names the member without its ■.
        QCOMPARE(dialogs.shown.last().text, link::unreadableMembersMessage(named));
        QVERIFY(dialogs.shown.last().text.endsWith(QStringLiteral("\r\n消えた")));
        QCOMPARE(dialogs.shown.last().icon, Dialogs::Icon::Warning);
    }

    void anEmptyOrMissingGroupIsTold() {
        // The first click finds no group folder at all.
        printGroup(1); // the folder does not exist
        QDir().mkpath(groupFolder());
        // A hidden file does not count as a member, even one whose name carries the mark after its
        // dot, so the second click gives the same "no entries" notice.
        QVERIFY(writeWholeFile(groupFolder() + QStringLiteral("/.■hidden"), QByteArray("x")));
        QTest::mouseClick(window->image(30), Qt::LeftButton); // only a hidden file
        QCOMPARE(dialogs.shown.size(), 2);
        for (const auto& shown : dialogs.shown) {
            QCOMPARE(shown.text, QStringLiteral("このグループには登録がありません"));
            QCOMPARE(shown.title, cod::codKind().caption);
            QCOMPARE(shown.icon, Dialogs::Icon::Information);
        }
        QVERIFY(pdfs().isEmpty());
    }

    void theFolderIsListedAfreshAtEveryPrint() {
        member(QStringLiteral("■1"), names[0]);
        printGroup(1);
        QCOMPARE(printedPages(), QStringList{names[0]});
        // The first PDF is removed so that printedPages sees only the second run's file.
        QDir(pdfFolder).removeRecursively();
        QDir().mkpath(pdfFolder);
        member(QStringLiteral("■3"), names[2]);
        // Clicking again without re-entering group mode must pick up ■3, added after the first
        // print.
        QTest::mouseClick(window->image(30), Qt::LeftButton);
        QCOMPARE(printedPages(), (QStringList{names[0], names[2]}));
    }

    void cancelStopsBetweenMembersAndEndsTheDocument() {
        threeMembers();
        // ■4 makes three marked members (■1, ■3, ■4), so the progress label counts out of 3. The
        // unmarked 2 is not counted.
        member(QStringLiteral("■4"), names[1]);
        // キャンセル as soon as the first member is on its way.
        QString label;
        QTimer watcher;
        // Fires at every turn of the event loop while the print runs. It clicks the progress
        // dialog's only push button once the label shows the first member.
        connect(&watcher, &QTimer::timeout, this, [&] {
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                auto* box = qobject_cast<QProgressDialog*>(widget);
                if (box && box->isVisible() &&
                    box->labelText().startsWith(QStringLiteral("1 / 3"))) {
                    label = box->labelText();
                    QTest::mouseClick(box->findChild<QPushButton*>(), Qt::LeftButton);
                }
            }
        });
        watcher.start(0);
        printGroup(1);
        watcher.stop();
        QCOMPARE(label, QStringLiteral("1 / 3　1")); // the member's file name without its ■
        // The PDF is still closed and readable after the cancel, with the one finished page.
        QCOMPARE(printedPages(), QStringList{names[0]});
        // Told as cancelled, with how far it came, not as a PDF printed.
        QCOMPARE(dialogs.shown.size(), 1);
        // The message gives the count out of three and the native path of the partial PDF.
        QCOMPARE(dialogs.shown[0].text,
                 QStringLiteral("印刷を中止しました。\r\n3 件中 1 件を印刷しました。\r\n"
                                "印刷した分はPDFファイルにあります。\r\n") +
                     QDir::toNativeSeparators(QDir(pdfFolder).filePath(pdfs().front())));
        // The partial PDF is opened once through the shell.
        QCOMPARE(shell.opened.size(), 1);
    }

    void sendReachesTheAddressBookWithTheWaybillWrittenWhole() {
        // A file at the companion's path is enough for the editor to treat the address book as
        // present and start it.
        QVERIFY(
            writeWholeFile(link::companionProgramPath(folders.programFolder, link::addressBook()),
                           QByteArray("#!/bin/sh\n")));
        model->setField(0, QStringLiteral("1000001"));
        // A comma in the name is stored in the send file as "#$%&", as the check further down
        // shows.
        model->setField(3, QStringLiteral("山田,太郎"));

        // The stand-in address book listens in a thread of its own: the editor waits for its
        // answer as it would for the real one.
        QThread thread;
        bus::RemoteKeyListener listener;
        listener.moveToThread(&thread);
        QMutex lock;
        QString key;
        QByteArray seen;
        const QString sendFile = folders.perUserFolder + QStringLiteral("/add5r.sys");
        // DirectConnection runs the handler on the listener's thread at the moment the key
        // arrives. Reading add5r.sys there shows the file was already complete before the key was
        // sent. The mutex guards key and seen, which the main thread also reads.
        connect(
            &listener, &bus::RemoteKeyListener::keyArrived, &listener,
            [&](const QString& text) {
                QFile file(sendFile);
                const bool read = file.open(QIODevice::ReadOnly);
                QMutexLocker locked(&lock);
                key = text;
                seen = read ? file.readAll() : QByteArray("unreadable");
            },
            Qt::DirectConnection);
        thread.start();
        bool listening = false;
        // listen has to run on the thread that owns the listener. The blocking call waits until it
        // has returned, so the socket is up before the click.
        QMetaObject::invokeMethod(
            &listener, [&] { listening = listener.listen(link::addressBook().windowTitle); },
            Qt::BlockingQueuedConnection);
        QVERIFY(listening);

        // Image 1 sends the waybill: it writes add5r.sys, passes the key, then starts the
        // companion.
        QTest::mouseClick(window->image(1), Qt::LeftButton);

        // The listener is stopped on its own thread, and the thread is joined. Only after that are
        // key and seen read without the lock.
        QMetaObject::invokeMethod(
            &listener, [&] { listener.stop(); }, Qt::BlockingQueuedConnection);
        thread.quit();
        thread.wait();
        QCOMPARE(key, QStringLiteral("123_1"));
        QCOMPARE(seen, cp932Lines(link::sendFileLines(*model)));
        QVERIFY(seen.contains(cp932Lines({QStringLiteral("山田#$%&太郎")})));
        // The send file must not be readable by group or others.
        QCOMPARE(QFile(sendFile).permissions() & (QFile::ReadGroup | QFile::ReadOther),
                 QFile::Permissions());
        QCOMPARE(shell.started.size(), 1);
        // The companion is started once, with the program path and the single argument "napp5".
        QCOMPARE(shell.started[0], (QStringList{link::companionProgramPath(folders.programFolder,
                                                                           link::addressBook()),
                                                QStringLiteral("napp5")}));
        QVERIFY(dialogs.shown.isEmpty());
    }

    void aSendFileThatCannotBeWrittenIsToldAndStartsNothing() {
        QVERIFY(
            writeWholeFile(link::companionProgramPath(folders.programFolder, link::addressBook()),
                           QByteArray("#!/bin/sh\n")));
        // A folder at the send file's path makes the write fail. The failure is shown as a dialog,
        // and the companion is not started.
        QDir().mkpath(folders.perUserFolder + QStringLiteral("/add5r.sys")); // a folder in the way
        QTest::mouseClick(window->image(1), Qt::LeftButton);
        QCOMPARE(dialogs.shown.size(), 1);
        QVERIFY(dialogs.shown[0].text.startsWith(
            QStringLiteral("ナモリスに渡すファイルを保存できませんでした\r\n")));
        QVERIFY(shell.started.isEmpty());
    }

    void aMissingAddressBookIsToldAfterTheFileIsWritten() {
        QTest::mouseClick(window->image(1), Qt::LeftButton);
        // With no companion program present, the send file is still written first; only then does
        // the dialog report the missing address book.
        QVERIFY(QFile::exists(folders.perUserFolder + QStringLiteral("/add5r.sys")));
        QCOMPARE(dialogs.shown.size(), 1);
        QCOMPARE(dialogs.shown[0].title, QStringLiteral("[Vorelleアプリ]"));
        QVERIFY(shell.started.isEmpty());
    }

    void withoutTheVersionMarkerTheEditorEnds() {
        // Both answers leave importAtStart false and the window outside group mode. Only Yes opens
        // a page through the shell.
        for (const auto answer : {Dialogs::Answer::Yes, Dialogs::Answer::No}) {
            dialogs.shown.clear();
            shell.opened.clear();
            dialogs.answers = {answer};
            QVERIFY(writeWholeFile(folders.perUserFolder + QStringLiteral("/add5.sys"),
                                   cp932Lines({QStringLiteral("1"), QStringLiteral("1")})));
            // add5.sys is present but the version marker is not, so the import is refused with the
            // version dialog instead of going to group mode.
            QVERIFY(!importAtStart(*window));
            QVERIFY(!window->inGroupMode());
            QCOMPARE(dialogs.shown.size(), 1);
            QCOMPARE(dialogs.shown[0].title, QStringLiteral("Vorelle"));
            QCOMPARE(dialogs.shown[0].text,
                     QStringLiteral("ナモリスのバージョンが違います\r\nナモリス Ver%1 "
                                    "をインストールする必要があります\r\nVorelleホームページへ"
                                    "アクセスしますか？")
                         .arg(versionMajor));
            QCOMPARE(dialogs.shown[0].icon, Dialogs::Icon::Information);
            QCOMPARE(shell.opened.size(), answer == Dialogs::Answer::Yes ? 1 : 0);
        }
        // An empty file at the marker path for versionMajor is enough: the import then succeeds
        // and group mode starts.
        QVERIFY(writeWholeFile(link::versionMarkerPath(folders.perUserFolder, versionMajor),
                               QByteArray()));
        QVERIFY(importAtStart(*window));
        QVERIFY(window->inGroupMode());
    }
};

// QTEST_MAIN supplies a main that creates the QApplication and runs the test object's private
// slots in order.
QTEST_MAIN(AddressBookWindowTest)
#include "address_book_window_test.moc"
