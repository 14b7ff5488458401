// The editor window printing as a user meets it: a slip in the copies box ("1234567" and Enter)
// is asked about before anything is printed, and a long run shows a progress bar whose キャンセル
// ends the document with the pages done.
#include "cod/cod_kind.h"
#include "core/model/waybill_model.h"
#include "core/ui/main_window.h"
#include "core/ui/print_commands.h"
#include "core/ui/select_all_edit.h"
#include "platform/qt/fonts.h"
#include "platform/qt/printers.h"
#include "tests/support/pdf_words.h"
#include "tests/support/small_disk.h"
#include "tests/support/scripted_dialogs.h"

#include <QApplication>
#include <QDir>
#include <QProgressDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace vr;

class PrintWindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<WaybillModel> model;
    std::unique_ptr<MainWindow> window;
    ScriptedDialogs dialogs;
    RecordingShell shell;
    std::unique_ptr<QTemporaryDir> pdfFolder;

    // Types the count into the copies box as a user does, and presses Enter there.
    void printCopies(const QString& count) {
        SelectAllEdit* copies = window->copiesBox();
        copies->setFocus();
        copies->selectAll();
        // Selecting everything and deleting it first makes the typed count replace what the box
        // held, instead of being appended to it.
        QTest::keyClick(copies, Qt::Key_Delete);
        QTest::keyClicks(copies, count);
        QTest::keyClick(copies, Qt::Key_Return);
    }

    // QDir::Hidden is included so that a hidden file left behind by a failed or cancelled print
    // also counts, and an empty list means nothing at all was written.
    QStringList pdfs() const {
        return QDir(pdfFolder->path()).entryList(QDir::Files | QDir::Hidden);
    }

private Q_SLOTS:
    // The font substitutes are installed once for the whole run, before any test shows a window.
    void initTestCase() { installFontSubstitutes(); }

    // Each test gets a new temporary PDF folder, model and window, so its dialogs, files and last
    // PDF start empty.
    void init() {
        pdfFolder = std::make_unique<QTemporaryDir>();
        model = std::make_unique<WaybillModel>(cod::codKind());
        // Only the built-in PDF printer is offered and selected, so a print writes a file into the
        // folder handed to WindowServices rather than reaching a real printer.
        model->setPrinters({builtInPdfPrinterName()}, builtInPdfPrinterName());
        Folders folders;
        folders.programFolder = QStringLiteral("/opt/parcel");
        window = std::make_unique<MainWindow>(
            *model, WindowServices{dialogs, shell, folders, false, pdfFolder->path()});
        window->show();
        // The window must be exposed before key clicks go to its copies box.
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        model->setField(0, QStringLiteral("1234567"));
    }

    // The window goes before the model because it was built over *model. The dialog and shell
    // records are cleared here because those members outlive each test.
    void cleanup() {
        window.reset();
        model.reset();
        dialogs.shown.clear();
        dialogs.answers.clear();
        shell.opened.clear();
    }

    // No answer is scripted. The count is asked about exactly once, with No as the default button,
    // and afterwards there is no PDF, no opened file and no recorded last PDF.
    void aSlipInTheCopiesBoxIsAskedAboutAndNoPrintsNothing() {
        printCopies(QStringLiteral("1234567"));
        QCOMPARE(dialogs.shown.size(), 1);
        QCOMPARE(dialogs.shown[0].title, cod::codKind().caption);
        QCOMPARE(dialogs.shown[0].text,
                 QStringLiteral("印刷枚数が 1234567 枚です。印刷しますか？"));
        QCOMPARE(dialogs.shown[0].buttons, Dialogs::Buttons::YesNoDefaultNo);
        QVERIFY(pdfs().isEmpty());
        QVERIFY(shell.opened.isEmpty());
        QVERIFY(window->printCommands()->lastPdf().isEmpty());
    }

    // The print runs inside printCopies, so the progress bar can only be reached from a
    // zero-interval timer. Its timeouts fire whenever the print lets the event loop run.
    void yesPrintsUntilTheProgressBarsCancel() {
        dialogs.answers = {Dialogs::Answer::Yes};
        QString label, cancelText, title;
        int cancelledAt = -1;
        QTimer watcher;
        watcher.setInterval(0);
        connect(&watcher, &QTimer::timeout, this, [&] {
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                auto* bar = qobject_cast<QProgressDialog*>(widget);
                // Skipping bars that are already cancelled keeps the watcher from clicking twice.
                // Waiting for value 3 makes the cancel come after three copies, so cancelledAt
                // equal to 3 also shows the bar did not jump past 3.
                if (!bar || !bar->isVisible() || bar->wasCanceled() || bar->value() < 3) {
                    continue;
                }
                label = bar->labelText();
                title = bar->windowTitle();
                if (auto* button = bar->findChild<QPushButton*>()) {
                    cancelText = button->text();
                }
                cancelledAt = bar->value();
                // As the user does: a click on キャンセル.
                QTest::mouseClick(bar->findChild<QPushButton*>(), Qt::LeftButton);
            }
        });
        // The watcher starts before printCopies because that call does not return until the print
        // has ended or been cancelled.
        watcher.start();

        printCopies(QStringLiteral("1234567"));
        watcher.stop();

        QCOMPARE(cancelledAt, 3);
        QCOMPARE(label, QStringLiteral("印刷中 3 / 1234567 枚"));
        QCOMPARE(cancelText, QStringLiteral("キャンセル"));
        QCOMPARE(title, cod::codKind().caption);
        const QString pdf = window->printCommands()->lastPdf();
        QVERIFY(!pdf.isEmpty());
        // Exactly one file is left in the folder, and it is the PDF the commands report as the
        // last one.
        QCOMPARE(pdfs(), QStringList{QFileInfo(pdf).fileName()});
        // The document keeps only what was done before the cancel: pdfWords must give three
        // entries for it.
        QCOMPARE(test::pdfWords(pdf).size(), 3);
        // Cancelling leaves the count typed in the copies box as it was.
        QCOMPARE(window->copiesBox()->text(), QStringLiteral("1234567"));
        // Told as cancelled with how far it came, not as a finished PDF.
        QCOMPARE(dialogs.shown.size(), 2);
        QCOMPARE(dialogs.shown[1].text,
                 QStringLiteral("印刷を中止しました。\r\n1234567 枚中 3 枚を印刷しました。\r\n"
                                "印刷した分はPDFファイルにあります。\r\n") +
                     QDir::toNativeSeparators(pdf));
    }

    // A PDF that cannot be written is told with why and where, never as printed, and leaves
    // nothing behind.
    void aPdfThatCannotBeWrittenIsToldWithWhyAndWhere_data() {
        QTest::addColumn<bool>("fullDisk");
        QTest::addColumn<QString>("why");
        // The full-disk row writes to a small mounted disk. The other row points at a "gone"
        // folder under the PDF folder that is never created.
        QTest::newRow("full disk") << true << QStringLiteral("ディスクの空きがありません");
        QTest::newRow("folder gone") << false << QStringLiteral("フォルダがありません");
    }
    void aPdfThatCannotBeWrittenIsToldWithWhyAndWhere() {
        QFETCH(bool, fullDisk);
        QFETCH(QString, why);
        test::SmallDisk disk;
        QString folder = pdfFolder->filePath(QStringLiteral("gone"));
        if (fullDisk) {
            // The test is skipped with SmallDisk's own reason when that disk could not be mounted,
            // rather than failing.
            if (!disk.mounted())
                QSKIP(qPrintable(disk.why()));
            // fillLeaving(4) fills the disk so that only a little room is left, not enough for the
            // PDF.
            QVERIFY(disk.fillLeaving(4));
            folder = disk.path();
        }
        // init() built the window over the PDF folder, so it is rebuilt here to print into the
        // failing folder instead.
        window.reset();
        Folders folders;
        folders.programFolder = QStringLiteral("/opt/parcel");
        window = std::make_unique<MainWindow>(
            *model, WindowServices{dialogs, shell, folders, false, folder});
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));

        // A single copy raises no question about the count, so the only dialog expected is the
        // warning.
        printCopies(QStringLiteral("1"));

        QCOMPARE(dialogs.shown.size(), 1);
        QCOMPARE(dialogs.shown[0].title, cod::codKind().caption);
        QCOMPARE(dialogs.shown[0].icon, Dialogs::Icon::Warning);
        // QVERIFY2 prints the whole message on failure, since only its start is compared exactly.
        QVERIFY2(dialogs.shown[0].text.startsWith(
                     QStringLiteral("PDFファイルを書き込めませんでした（%1）。\r\n").arg(why)),
                 qPrintable(dialogs.shown[0].text));
        QVERIFY(dialogs.shown[0].text.contains(QDir::toNativeSeparators(folder)));
        QVERIFY(shell.opened.isEmpty());
        QVERIFY(window->printCommands()->lastPdf().isEmpty());
        // On the full disk the failed write must leave no partial file behind.
        if (fullDisk)
            QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::NoDotAndDotDot), QStringList());
        window.reset(); // before the disk goes
    }
};

// QTEST_MAIN creates the QApplication that the windows and the test slots need.
QTEST_MAIN(PrintWindowTest)
#include "print_window_test.moc"
