// The address book and the cash-on-delivery editor's window side by side over one fresh home:
// the group hand-over taken up as a start with napp5 does and group-printed on the built-in PDF
// printer, read back page by page; and the toolbar's address-book image reaching the address
// book's window through the remote-key bus under its caption.
#include "cod/cod_kind.h"
#include "companions/names/book/name_book.h"
#include "companions/names/ui/names_window.h"
#include "core/files/address_book_files.h"
#include "core/link/companions.h"
#include "core/model/waybill_model.h"
#include "core/ui/address_book_link.h"
#include "core/ui/image_button.h"
#include "core/ui/main_window.h"
#include "platform/bus/remote_key_listener.h"
#include "platform/qt/fonts.h"
#include "platform/qt/printers.h"
#include "tests/support/pdf_words.h"
#include "tests/support/scripted_dialogs.h"
#include "version.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <memory>

using namespace vr;
using namespace vr::names;

namespace {

AddressEntry entry(const QString& postal, const QString& name) {
    AddressEntry e;
    e[Part::PostalCode] = postal;
    e[Part::AddressLine1] = QStringLiteral("東京都千代田区") + name;
    e[Part::Name] = name;
    e[Part::Phone] = QStringLiteral("03-1234-5678");
    return e;
}

QStringList sorted(QStringList list) {
    list.sort();
    return list;
}

QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class NamesEditorTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> home;
    BookFolders book;
    Folders editorFolders;
    QString pdfFolder;
    ScriptedDialogs dialogs;
    RecordingShell shell;
    std::unique_ptr<WaybillModel> model;
    std::unique_ptr<MainWindow> editor;

private Q_SLOTS:
    void initTestCase() {
        installFontSubstitutes();
        // The address book's socket lies in a runtime folder of this test's own.
        static QTemporaryDir runtime;
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    }

    // A fresh home after the address book's first start; the editor sees the same program,
    // per-user and root folders, as the two programs installed side by side do.
    void init() {
        home = std::make_unique<QTemporaryDir>();
        book = {QStringLiteral(VR_BIN_DIR), home->filePath(QStringLiteral(".config/vrparcel")),
                home->path() + u'/'};
        QVERIFY(prepareBookFolders(book, versionMajor).isEmpty());
        editorFolders = Folders{};
        editorFolders.programFolder = book.programFolder;
        editorFolders.rootFolder = book.rootFolder;
        editorFolders.perUserFolder = book.perUserFolder;
        pdfFolder = home->filePath(QStringLiteral("pdf"));
        QDir().mkpath(pdfFolder);
        model = std::make_unique<WaybillModel>(cod::codKind());
        model->setPrinters({builtInPdfPrinterName()}, builtInPdfPrinterName());
        editor = std::make_unique<MainWindow>(
            *model, WindowServices{dialogs, shell, editorFolders, false, pdfFolder});
    }

    void cleanup() {
        editor.reset();
        model.reset();
        dialogs.shown.clear();
        dialogs.answers.clear();
        shell.started.clear();
        home.reset();
    }

    // 送り状へ with the whole group: add5.sys names the group folder, the editor is started
    // with napp5, takes the group up as that start does and its group print puts every marked
    // member, and only those, on a page of its own.
    void groupHandOverPrintsTheMarkedMembers() {
        const QStringList names = {QStringLiteral("松本"), QStringLiteral("竹内"),
                                   QStringLiteral("梅田"), QStringLiteral("桜井")};
        NameBook store(book.rootFolder);
        QList<AddressEntry> entries;
        for (int i = 0; i < names.size(); ++i)
            entries.append(entry(QStringLiteral("100-000%1").arg(i + 1), names[i]));
        QCOMPARE(store.importEntries(1, entries, true), NameBook::ImportResult::Done);
        const QList<Member> members = store.members(1);
        QCOMPARE(members.size(), 4);
        for (const Member& member : members) {
            if (member.entry[Part::Name] == names[1])
                QVERIFY(store.setMarked(1, member.fileName, false));
        }

        ScriptedDialogs bookDialogs;
        RecordingShell bookShell;
        {
            NamesWindow window(book, bookDialogs, bookShell);
            window.show();
            QCOMPARE(window.currentGroup(), 1);
            QVERIFY(window.handOver(true));
        }
        QCOMPARE(bookShell.started.size(), 1);
        QCOMPARE(bookShell.started[0],
                 (QStringList{QStringLiteral(VR_BIN_DIR "/vrparceld"), QStringLiteral("napp5")}));
        const AddressHandOver handed =
            readAddressHandOver(fileBytes(book.perUserFolder + QStringLiteral("/add5.sys")));
        QCOMPARE(handed.mode, 1);
        QCOMPARE(handed.groupFolderName, QStringLiteral("Gro1"));

        QVERIFY(importAtStart(*editor));
        QVERIFY(editor->inGroupMode());
        editor->show();
        QVERIFY(QTest::qWaitForWindowExposed(editor.get()));
        QTest::mouseClick(editor->image(30), Qt::LeftButton);

        const QStringList pdfs = QDir(pdfFolder).entryList(QDir::Files);
        QCOMPARE(pdfs.size(), 1);
        const QStringList pages =
            sorted(test::namesPerPage(QDir(pdfFolder).filePath(pdfs[0]), names));
        QCOMPARE(pages, sorted({names[0], names[2], names[3]}));
        QCOMPARE(dialogs.shown.size(), 1);
        QVERIFY2(dialogs.shown[0].text.startsWith(QStringLiteral("PDFファイルに印刷しました。")),
                 qPrintable(dialogs.shown[0].text));
    }

    // The address-book image on the editor's toolbar writes add5r.sys and sends 123_1 to the
    // address book's caption; the address book's window, listening there as vrnames does, offers
    // the recipient and the sender, points out that the recipient is already in the group, and
    // adds both when the user agrees.
    void toolbarSendIsOfferedByTheAddressBook() {
        const QString known = QStringLiteral("山田花子");
        QVERIFY(NameBook(book.rootFolder)
                    .addMember(1, entry(QStringLiteral("100-0001"), known), true)
                    .has_value());
        ScriptedDialogs bookDialogs;
        RecordingShell bookShell;
        NamesWindow window(book, bookDialogs, bookShell);
        window.show();
        QCOMPARE(window.shownMembers().size(), 1);

        // The address book listens in a thread of its own, so the editor's wait for its answer
        // ends as with the real program; the key is taken up in the window's thread.
        QThread thread;
        bus::RemoteKeyListener listener;
        listener.moveToThread(&thread);
        QStringList keys;
        connect(&listener, &bus::RemoteKeyListener::keyArrived, &window, [&](const QString& text) {
            keys.append(text);
            if (text == QStringLiteral("123_1"))
                window.takeUpSentWaybill();
        });
        thread.start();
        bool listening = false;
        QMetaObject::invokeMethod(
            &listener, [&] { listening = listener.listen(NamesWindow::caption()); },
            Qt::BlockingQueuedConnection);
        QVERIFY(listening);
        QCOMPARE(link::addressBook().windowTitle, NamesWindow::caption());

        const auto& roles = model->kind().roles;
        model->setField(roles.recipient.postalCode, QStringLiteral("100-0001"));
        model->setField(roles.recipient.name, known);
        model->setField(roles.sender.name, QStringLiteral("送り主商店"));
        editor->show();
        QVERIFY(QTest::qWaitForWindowExposed(editor.get()));

        QString shownNotes;
        bool offered = false;
        QTimer answer;
        connect(&answer, &QTimer::timeout, &window, [&] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (dialog == nullptr || offered)
                return;
            offered = true;
            for (QLabel* label : dialog->findChildren<QLabel*>())
                shownNotes += label->text() + u'\n';
            if (auto* sender = dialog->findChild<QCheckBox*>(QStringLiteral("addSender")))
                sender->setChecked(true);
            dialog->accept();
        });
        answer.start(20);

        QTest::mouseClick(editor->image(1), Qt::LeftButton);
        QVERIFY(QFile::exists(book.perUserFolder + QStringLiteral("/add5r.sys")));
        QTRY_VERIFY_WITH_TIMEOUT(offered, 30000);
        QTRY_COMPARE_WITH_TIMEOUT(window.shownMembers().size(), 3, 30000);
        answer.stop();

        QMetaObject::invokeMethod(
            &listener, [&] { listener.stop(); }, Qt::BlockingQueuedConnection);
        thread.quit();
        thread.wait();
        QCOMPARE(keys, QStringList{QStringLiteral("123_1")});
        QVERIFY2(shownNotes.contains(QStringLiteral("同じ氏名・郵便番号")), qPrintable(shownNotes));
        QVERIFY2(shownNotes.contains(QStringLiteral("送り主商店")), qPrintable(shownNotes));
        QStringList added;
        for (const Member& member : NameBook(book.rootFolder).members(1))
            added.append(member.entry[Part::Name]);
        QCOMPARE(sorted(added), sorted({known, known, QStringLiteral("送り主商店")}));
        QVERIFY(dialogs.shown.isEmpty());
    }
};

QTEST_MAIN(NamesEditorTest)
#include "names_editor_test.moc"
