// セイカル's window beside the cash-on-delivery editor: the editor's 納品書、請求書作成 hands the
// waybill over in fromYP.sys and the key 122_1, which the window, listening on its caption as
// vrinvoice does, takes up into a new document; the document typed, saved, listed, copied,
// deleted and printed to a PDF read back; the issuer kept between runs.
#include "cod/cod_kind.h"
#include "companions/invoice/document/document_file.h"
#include "companions/invoice/ui/invoice_window.h"
#include "core/link/companions.h"
#include "core/link/delivery_note.h"
#include "core/model/waybill_model.h"
#include "core/ui/image_button.h"
#include "core/ui/main_window.h"
#include "platform/bus/remote_key_listener.h"
#include "platform/qt/fonts.h"
#include "platform/qt/printers.h"
#include "tests/support/pdf_words.h"
#include "tests/support/scripted_dialogs.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <memory>

using namespace vr;
using namespace vr::invoice;

class InvoiceWindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> home;
    InvoiceWindowFolders folders;
    ScriptedDialogs dialogs;

    template <typename T> static T* child(QWidget& window, const char* name) {
        return window.findChild<T*>(QLatin1String(name));
    }
    static void typeLine(InvoiceWindow& window, int row, const QStringList& cells, int rate) {
        QTableWidget* table = window.lineTable();
        while (table->rowCount() <= row)
            table->insertRow(table->rowCount());
        for (int c = 0; c < 4; ++c)
            table->item(row, c)->setText(cells[c]);
        qobject_cast<QComboBox*>(table->cellWidget(row, 4))->setCurrentIndex(rate);
    }

private Q_SLOTS:
    void initTestCase() {
        installFontSubstitutes();
        static QTemporaryDir runtime;
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    }

    void init() {
        home = std::make_unique<QTemporaryDir>();
        folders = {home->filePath(QStringLiteral(".config/vrparcel")), home->path() + u'/',
                   home->filePath(QStringLiteral("pdf"))};
        QDir().mkpath(folders.perUserFolder);
        QDir().mkpath(folders.pdfFolder);
        dialogs.shown.clear();
        dialogs.answers.clear();
    }

    // 納品書、請求書作成 in the real editor window: fromYP.sys is written, vrinvoice is started
    // with YuuPac, and the key it sends reaches セイカル's window, which shows the waybill's
    // recipient and acceptance date in a new document under the next free number.
    void handOverFromTheEditor() {
        DocumentStore store(folders.rootFolder);
        Document earlier;
        earlier.number = 4;
        earlier.issued = QDate(2026, 1, 1);
        QVERIFY(store.save(earlier));

        InvoiceWindow window(folders, dialogs);
        window.show();
        QThread thread;
        bus::RemoteKeyListener listener;
        listener.moveToThread(&thread);
        QStringList keys;
        connect(&listener, &bus::RemoteKeyListener::keyArrived, &window, [&](const QString& text) {
            keys.append(text);
            if (text == QStringLiteral("122_1"))
                window.takeUpWaybill();
        });
        thread.start();
        bool listening = false;
        QMetaObject::invokeMethod(
            &listener, [&] { listening = listener.listen(InvoiceWindow::caption()); },
            Qt::BlockingQueuedConnection);
        QVERIFY(listening);
        QCOMPARE(link::deliveryNotes().windowTitle, InvoiceWindow::caption());

        ScriptedDialogs editorDialogs;
        RecordingShell shell;
        Folders editorFolders;
        editorFolders.programFolder = QStringLiteral(VR_BIN_DIR);
        editorFolders.rootFolder = folders.rootFolder;
        editorFolders.perUserFolder = folders.perUserFolder;
        WaybillModel model(cod::codKind());
        MainWindow editor(
            model, WindowServices{editorDialogs, shell, editorFolders, false, folders.pdfFolder});
        const FieldRoles& roles = model.kind().roles;
        model.setField(roles.acceptanceDate.year, QStringLiteral("26"));
        model.setField(roles.acceptanceDate.month, QStringLiteral("2"));
        model.setField(roles.acceptanceDate.day, QStringLiteral("3"));
        model.setField(roles.recipient.postalCode, QStringLiteral("100-0001"));
        model.setField(roles.recipient.addressLines[0], QStringLiteral("東京都千代田区千代田1-1"));
        model.setField(roles.recipient.addressLines[1], QStringLiteral("ボレルビル,3階"));
        model.setField(roles.recipient.name, QStringLiteral("山田花子"));
        model.setField(roles.recipient.phone, QStringLiteral("03-1234-5678"));
        editor.show();
        QVERIFY(QTest::qWaitForWindowExposed(&editor));
        QTest::mouseClick(editor.image(6), Qt::LeftButton);

        QCOMPARE(shell.started.size(), 1);
        QCOMPARE(shell.started[0],
                 (QStringList{QStringLiteral(VR_BIN_DIR "/vrinvoice"), QStringLiteral("YuuPac")}));
        QTRY_COMPARE_WITH_TIMEOUT(child<QLineEdit>(window, "name")->text(),
                                  QStringLiteral("山田花子"), 30000);
        QMetaObject::invokeMethod(
            &listener, [&] { listener.stop(); }, Qt::BlockingQueuedConnection);
        thread.quit();
        thread.wait();
        QCOMPARE(keys, QStringList{QStringLiteral("122_1")});
        QVERIFY(editorDialogs.shown.isEmpty());

        QCOMPARE(child<QLineEdit>(window, "postalCode")->text(), QStringLiteral("100-0001"));
        QCOMPARE(child<QLineEdit>(window, "address1")->text(),
                 QStringLiteral("東京都千代田区千代田1-1"));
        QCOMPARE(child<QLineEdit>(window, "address2")->text(), QStringLiteral("ボレルビル,3階"));
        QCOMPARE(child<QDateEdit>(window, "issued")->date(), QDate(2026, 2, 3));
        QCOMPARE(child<QLineEdit>(window, "number")->text(), QStringLiteral("5"));
        QCOMPARE(child<QComboBox>(window, "honorific")->currentText(), QStringLiteral("様"));
        QCOMPARE(child<QLineEdit>(window, "phone")->text(), QStringLiteral("03-1234-5678"));

        // The same hand-over taken up once more (the start and its key) is one document; typing
        // in it and then a new hand-over asks whether to keep what was typed.
        window.takeUpWaybill();
        QVERIFY(dialogs.shown.isEmpty());
        typeLine(window, 0,
                 {QStringLiteral("煎茶"), QStringLiteral("1"), QStringLiteral("袋"),
                  QStringLiteral("1,080")},
                 1);
        model.setField(roles.recipient.name, QStringLiteral("株式会社ボレル"));
        QVERIFY(link::writeDeliveryNote(model, folders.perUserFolder));
        dialogs.answers = {Dialogs::Answer::Yes};
        window.takeUpWaybill();
        QCOMPARE(dialogs.shown.size(), 1);
        QCOMPARE(store.list().size(), 2);
        QCOMPARE(store.list()[1].recipient, QStringLiteral("山田花子"));
        QCOMPARE(child<QLineEdit>(window, "name")->text(), QStringLiteral("株式会社ボレル"));
        QCOMPARE(child<QComboBox>(window, "honorific")->currentText(), QStringLiteral("御中"));
        QCOMPARE(child<QLineEdit>(window, "number")->text(), QStringLiteral("6"));

        // Saved, the same waybill handed over again makes the next document.
        QVERIFY(window.saveDocument());
        window.takeUpWaybill();
        QCOMPARE(child<QLineEdit>(window, "number")->text(), QStringLiteral("7"));
        QCOMPARE(child<QLineEdit>(window, "name")->text(), QStringLiteral("株式会社ボレル"));
    }

    // Lines typed as people write amounts: the window shows each amount and the totals per
    // rate; saved, it is listed by number, date and recipient; a copy takes the next number;
    // printed on the built-in PDF printer, the PDF holds every amount and the total.
    void typedDocumentIsListedCopiedPrintedAndDeleted() {
        InvoiceWindow window(folders, dialogs);
        window.show();
        child<QComboBox>(window, "kind")->setCurrentIndex(1);
        child<QLineEdit>(window, "name")->setText(QStringLiteral("髙橋商店"));
        child<QLineEdit>(window, "registration")->setText(QStringLiteral("T1234567890123"));
        typeLine(window, 0,
                 {QStringLiteral("煎茶"), QStringLiteral("３"), QStringLiteral("袋"),
                  QStringLiteral("￥1,080")},
                 1);
        typeLine(window, 1,
                 {QStringLiteral("湯のみ"), QStringLiteral("2"), QStringLiteral("個"),
                  QStringLiteral("1500円")},
                 0);
        typeLine(window, 2,
                 {QStringLiteral("値引き"), QString(), QString(), QStringLiteral("-105")}, 0);
        QCOMPARE(window.lineTable()->item(0, 5)->text(), QStringLiteral("3,240"));
        QCOMPARE(window.lineTable()->item(2, 5)->text(), QStringLiteral("-105"));
        const QString totals = window.totalsText();
        QVERIFY2(totals.contains(QStringLiteral("10%対象 2,895円　消費税 289円")),
                 qPrintable(totals));
        QVERIFY2(totals.contains(QStringLiteral("軽減8%対象 3,240円　消費税 259円")),
                 qPrintable(totals));
        QVERIFY2(totals.contains(QStringLiteral("合計（税込） 6,683円")), qPrintable(totals));

        QVERIFY(window.saveDocument());
        if (qEnvironmentVariableIsSet("VR_SHOTS"))
            window.grab().save(qEnvironmentVariable("VR_SHOTS") + QStringLiteral("/vrinvoice.png"));
        QCOMPARE(window.listedDocuments().size(), 1);
        QCOMPARE(window.listedDocuments()[0].recipient, QStringLiteral("髙橋商店"));
        QCOMPARE(window.listedDocuments()[0].kind, DocumentKind::Invoice);
        window.copyDocument(1);
        QCOMPARE(child<QLineEdit>(window, "number")->text(), QStringLiteral("2"));
        QCOMPARE(window.lineTable()->rowCount(), 3);
        QVERIFY(window.saveDocument());
        QCOMPARE(window.listedDocuments().size(), 2);

        window.setPrinter(builtInPdfPrinterName());
        QVERIFY(window.printCurrent());
        QVERIFY(QFile::exists(window.lastPdf()));
        QVERIFY(window.lastPdf().endsWith(QStringLiteral("請求書_000002.pdf")));
        const QList<test::PdfPage> pages = test::pdfWords(window.lastPdf());
        QCOMPARE(pages.size(), 1);
        QStringList words = test::texts(pages[0]);
        for (QString& word : words)
            word.replace(QChar(0xA5), QChar(0xFFE5));
        for (const char* word : {"3,240", "3,000", "-105", "2,895", "289", "259", "￥6,683"})
            QVERIFY2(words.contains(QString::fromUtf8(word)), word);

        dialogs.answers = {Dialogs::Answer::Yes};
        window.deleteDocument(1);
        QCOMPARE(window.listedDocuments().size(), 1);
        QCOMPARE(window.listedDocuments()[0].number, 2);

        // A new document typed under a number already used replaces it only when the user says
        // so; the one opened is saved again without a question.
        window.newDocument();
        child<QLineEdit>(window, "number")->setText(QStringLiteral("２"));
        child<QLineEdit>(window, "name")->setText(QStringLiteral("別の宛先"));
        dialogs.shown.clear();
        QVERIFY(!window.saveDocument());
        QCOMPARE(dialogs.shown.size(), 1);
        QCOMPARE(DocumentStore(folders.rootFolder).load(2)->recipient.name,
                 QStringLiteral("髙橋商店"));
        window.openDocument(2);
        child<QLineEdit>(window, "name")->setText(QStringLiteral("髙橋商店 本店"));
        QVERIFY(window.saveDocument());
        QCOMPARE(dialogs.shown.size(), 2); // the question of leaving the typed document
        QCOMPARE(DocumentStore(folders.rootFolder).load(2)->recipient.name,
                 QStringLiteral("髙橋商店 本店"));
    }

    // A saved document is the one sent: after the shop's details change, it shows and prints
    // the issuer it was saved with, while a new document and a copy take the current one.
    void reopenedDocumentKeepsItsIssuer() {
        const QString oldAddress = QStringLiteral("静岡県静岡市葵区1-2-3");
        const QString newAddress = QStringLiteral("浜松市中区9-9");
        {
            InvoiceWindow window(folders, dialogs);
            window.show();
            child<QLineEdit>(window, "issuerName")->setText(QStringLiteral("ボレル茶舗"));
            child<QLineEdit>(window, "issuerAddress")->setText(oldAddress);
            child<QLineEdit>(window, "registration")->setText(QStringLiteral("T1234567890123"));
            child<QLineEdit>(window, "name")->setText(QStringLiteral("髙橋商店"));
            typeLine(window, 0,
                     {QStringLiteral("煎茶"), QStringLiteral("1"), QStringLiteral("袋"),
                      QStringLiteral("1,080")},
                     1);
            QVERIFY(window.saveDocument());
            child<QLineEdit>(window, "issuerAddress")->setText(newAddress);
            child<QLineEdit>(window, "registration")->setText(QStringLiteral("T9876543210987"));
            QCOMPARE(window.currentDocument().issuer.address, oldAddress);
            dialogs.shown.clear();
            QVERIFY(window.close());
            QVERIFY(dialogs.shown.isEmpty());
        }
        QCOMPARE(loadSettings(folders.perUserFolder).issuer.address, newAddress);

        InvoiceWindow again(folders, dialogs);
        again.show();
        QCOMPARE(again.currentDocument().issuer.address, newAddress);
        again.openDocument(1);
        QCOMPARE(again.currentDocument().issuer.registration, QStringLiteral("T1234567890123"));
        QVERIFY(child<QLabel>(again, "documentIssuer")->text().contains(oldAddress));
        QVERIFY(child<QPushButton>(again, "takeCurrentIssuer")->isEnabled());
        again.setPrinter(builtInPdfPrinterName());
        QVERIFY(again.printCurrent());
        const QList<test::PdfPage> pages = test::pdfWords(again.lastPdf());
        QCOMPARE(pages.size(), 1);
        const QString words = test::texts(pages[0]).join(u' ');
        QVERIFY2(words.contains(QStringLiteral("T1234567890123")), qPrintable(words));
        QVERIFY2(words.contains(oldAddress), qPrintable(words));
        QVERIFY2(!words.contains(QStringLiteral("T9876543210987")), qPrintable(words));
        QVERIFY2(!words.contains(newAddress), qPrintable(words));

        // A copy is a new document and takes the current issuer.
        again.copyDocument(1);
        QCOMPARE(again.currentDocument().issuer.address, newAddress);
        QVERIFY(!child<QPushButton>(again, "takeCurrentIssuer")->isEnabled());

        // Asked for, the reopened document takes the current issuer, which is a change to save.
        dialogs.answers = {Dialogs::Answer::No};
        again.openDocument(1);
        QCOMPARE(again.currentDocument().issuer.address, oldAddress);
        QTest::mouseClick(child<QPushButton>(again, "takeCurrentIssuer"), Qt::LeftButton);
        QCOMPARE(again.currentDocument().issuer.address, newAddress);
        dialogs.shown.clear();
        dialogs.answers = {Dialogs::Answer::Yes};
        QVERIFY(again.close());
        QCOMPARE(dialogs.shown.size(), 1);
        QCOMPARE(DocumentStore(folders.rootFolder).load(1)->issuer.registration,
                 QStringLiteral("T9876543210987"));
    }

    // Ended by the system, the window closes without a question; the changes not saved come
    // back at the next start, still unsaved, under the number and with the issuer they had.
    void endedBySystemKeepsTheUnsavedDocument() {
        const QString unsavedPath = unsavedDocumentPath(folders.perUserFolder);
        {
            InvoiceWindow window(folders, dialogs);
            window.show();
            child<QLineEdit>(window, "issuerName")->setText(QStringLiteral("ボレル茶舗"));
            child<QLineEdit>(window, "name")->setText(QStringLiteral("髙橋商店"));
            QVERIFY(window.saveDocument());
            // Nothing changed since the save: nothing is kept aside.
            window.closeUnattended();
            QVERIFY(!window.isVisible());
            QVERIFY(!QFile::exists(unsavedPath));
        }
        {
            InvoiceWindow window(folders, dialogs);
            window.show();
            window.openDocument(1);
            child<QLineEdit>(window, "issuerName")->setText(QStringLiteral("ボレル茶舗 本店"));
            child<QLineEdit>(window, "name")->setText(QStringLiteral("髙橋商店 本店"));
            dialogs.shown.clear();
            window.closeUnattended();
            QVERIFY(!window.isVisible());
            QVERIFY(dialogs.shown.isEmpty());
        }
        QVERIFY(QFile::exists(unsavedPath));
        QCOMPARE(QFile::permissions(unsavedPath),
                 QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
        QCOMPARE(loadSettings(folders.perUserFolder).issuer.name,
                 QStringLiteral("ボレル茶舗 本店"));
        QCOMPARE(DocumentStore(folders.rootFolder).load(1)->recipient.name,
                 QStringLiteral("髙橋商店"));

        InvoiceWindow again(folders, dialogs);
        again.show();
        QVERIFY(!QFile::exists(unsavedPath));
        QCOMPARE(child<QLineEdit>(again, "name")->text(), QStringLiteral("髙橋商店 本店"));
        QCOMPARE(child<QLineEdit>(again, "number")->text(), QStringLiteral("1"));
        QCOMPARE(again.currentDocument().issuer.name, QStringLiteral("ボレル茶舗"));
        // Closed by the user, the question comes as it would have; saved under its own number
        // without the question of replacing another.
        dialogs.shown.clear();
        dialogs.answers = {Dialogs::Answer::Yes};
        QVERIFY(again.close());
        QCOMPARE(dialogs.shown.size(), 1);
        QCOMPARE(DocumentStore(folders.rootFolder).load(1)->recipient.name,
                 QStringLiteral("髙橋商店 本店"));
        QCOMPARE(DocumentStore(folders.rootFolder).load(1)->issuer.name,
                 QStringLiteral("ボレル茶舗"));
    }

    // The issuer typed once is there at the next start; a registration number of the wrong
    // form is marked.
    void issuerIsKeptBetweenRuns() {
        {
            InvoiceWindow window(folders, dialogs);
            window.show();
            child<QLineEdit>(window, "issuerName")->setText(QStringLiteral("ボレル茶舗"));
            child<QLineEdit>(window, "registration")->setText(QStringLiteral("T12345"));
            QVERIFY(!child<QLineEdit>(window, "registration")->styleSheet().isEmpty());
            child<QComboBox>(window, "rounding")->setCurrentIndex(2);
            QVERIFY(window.close());
        }
        InvoiceWindow again(folders, dialogs);
        QCOMPARE(child<QLineEdit>(again, "issuerName")->text(), QStringLiteral("ボレル茶舗"));
        QCOMPARE(child<QComboBox>(again, "rounding")->currentText(), QStringLiteral("切り上げ"));
        QCOMPARE(again.currentDocument().issuer.name, QStringLiteral("ボレル茶舗"));
    }
};

QTEST_MAIN(InvoiceWindowTest)
#include "invoice_window_test.moc"
