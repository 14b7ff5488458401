// The print preview and the pre-check as a user meets them in the editor window: Ctrl+Shift+P and
// the button beside the offsets, the message before a print that would lose text, the list
// before a group print, and a cancelled group print resumed (real PDFs read back).
#include "cod/cod_kind.h"
#include "core/files/address_book_files.h"
#include "core/files/cp932_lines.h"
#include "core/link/address_book.h"
#include "core/model/waybill_model.h"
#include "core/ui/group_printing.h"
#include "core/ui/image_button.h"
#include "core/ui/main_window.h"
#include "core/ui/print_commands.h"
#include "core/ui/print_preview.h"
#include "core/ui/select_all_edit.h"
#include "core/ui/settings_panel.h"
#include "platform/qt/fonts.h"
#include "platform/qt/printers.h"
#include "tests/support/pdf_words.h"
#include "tests/support/scripted_dialogs.h"
#include "tests/support/test_files.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QProgressDialog>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace vr;

using vr::testing_support::writeWholeFile;

namespace {

// The member names in print order. member(n) writes names[n-1], and namesPerPage reads each PDF
// page back against this list.
const QStringList names = {QStringLiteral("一郎"), QStringLiteral("二郎"), QStringLiteral("三郎"),
                           QStringLiteral("四郎"), QStringLiteral("五郎")};

QStringList record(const QString& name, const QString& address) {
    QStringList lines(addressRecordLineCount);
    lines[0] = QStringLiteral("1000001");
    lines[1] = address;
    lines[4] = name;
    return lines;
}

} // namespace

class PreviewWindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> root;
    // Created fresh in init and reset in cleanup. The window gets the model by reference, so the
    // window is reset first.
    std::unique_ptr<WaybillModel> model;
    std::unique_ptr<MainWindow> window;
    // Records every message shown and answers from `answers`. Both lists persist across tests,
    // which is why cleanup empties them.
    ScriptedDialogs dialogs;
    RecordingShell shell;
    // The folder the window writes PDFs into. It is passed through WindowServices and read back by
    // pdfs().
    QString pdfFolder;

    QString groupFolder() const { return root->filePath(QStringLiteral("Add_Data/Gro1")); }
    // Writes member n as the file "■n" in CP932 under the group folder. The default address is
    // short enough to pass the pre-check. A failing QVERIFY here only leaves the helper, so the
    // test goes on after recording the failure.
    void member(int n, const QString& address = QStringLiteral("東京都千代田区")) {
        QVERIFY(writeWholeFile(groupFolder() + QStringLiteral("/■%1").arg(n),
                               cp932Lines(record(names[n - 1], address))));
    }
    // Lists the PDFs sorted by name. aCancelledGroupPrintResumes relies on this order matching the
    // order of the runs.
    QStringList pdfs() const {
        return QDir(pdfFolder).entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name);
    }
    // Hands group 1 and its folder to the window, then clicks image 30, which is what starts the
    // group print in these tests. The list, the progress dialog and the resume question all run
    // inside this click.
    void printGroup() {
        window->enterGroupMode(link::GroupHandOver{1, groupFolder(), {}});
        QTest::mouseClick(window->image(30), Qt::LeftButton);
    }

private Q_SLOTS:
    // Font substitutes are installed once, before any window draws text.
    void initTestCase() { installFontSubstitutes(); }

    // Each test gets its own temporary root, model and window, so PDFs and group files never carry
    // over between tests.
    void init() {
        root = std::make_unique<QTemporaryDir>();
        pdfFolder = root->filePath(QStringLiteral("pdf"));
        QDir().mkpath(pdfFolder);
        Folders folders;
        folders.programFolder = root->filePath(QStringLiteral("program"));
        folders.rootFolder = root->path() + QLatin1Char('/');
        folders.perUserFolder = root->filePath(QStringLiteral("user"));
        QDir().mkpath(folders.perUserFolder);
        model = std::make_unique<WaybillModel>(cod::codKind());
        // The built-in PDF printer is the only printer listed and the one chosen, so every print
        // in these tests becomes a file in pdfFolder.
        model->setPrinters({builtInPdfPrinterName()}, builtInPdfPrinterName());
        window = std::make_unique<MainWindow>(
            *model, WindowServices{dialogs, shell, folders, false, pdfFolder});
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        // These paper settings are applied after the window is shown. The off-page checks below
        // measure against this 220 x 127 mm page.
        model->setSetting(Setting::PaperSize, QStringLiteral("256"));
        model->setSetting(Setting::PaperWidth, QStringLiteral("220"));
        model->setSetting(Setting::PaperHeight, QStringLiteral("127"));
        model->setField(cod::SenderName, QStringLiteral("送り主"));
    }

    // The window goes before the model it was given, and the temporary root goes last so its files
    // are removed after nothing refers to them.
    void cleanup() {
        window.reset();
        model.reset();
        dialogs.shown.clear();
        dialogs.answers.clear();
        root.reset();
    }

    // Opens the preview both ways: first with the shortcut, then with the settings panel's button.
    // Between the two, it checks that the zoom and the form drawing chosen in the first preview
    // come back in the second.
    void shortcutAndButtonOpenThePreview() {
        QPushButton* button = window->settingsPanel()->previewButton();
        QVERIFY(button->toolTip().contains(QStringLiteral("Ctrl+Shift+P")));
        // No preview exists until it is asked for, so a non-null preview below can only come from
        // the shortcut.
        QVERIFY(!window->printPreview());
        // A shortcut reaches the active window only.
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        QTest::keyClick(window.get(), Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
        // QTRY retries while events run, because the preview may appear only after the key event
        // has been processed.
        QTRY_VERIFY(window->printPreview() && window->printPreview()->isVisible());
        PrintPreview* preview = window->printPreview();
        // Whole on the screen, page and all.
        QVERIFY(preview->screen()->availableGeometry().contains(preview->frameGeometry()));
        // The zoom and the sketch the user leaves it with stay for the run.
        preview->zoom()->setCurrentIndex(preview->zoom()->findData(150));
        preview->formDrawing()->setChecked(true);
        preview->close();
        // After close, printPreview() still returns an object that is merely hidden; the reopened
        // preview below is that same object, which is why the zoom and drawing choices survive.
        QTRY_VERIFY(!window->printPreview()->isVisible());

        window->settingsPanel()->show();
        // Screenshots are saved only when VR_PREVIEW_SHOTS names a folder; without it the grab is
        // skipped.
        if (const QString shots = qEnvironmentVariable("VR_PREVIEW_SHOTS"); !shots.isEmpty())
            window->grab().save(QDir(shots).filePath(QStringLiteral("settings-panel.png")));
        QTest::mouseClick(button, Qt::LeftButton);
        QTRY_VERIFY(window->printPreview() && window->printPreview()->isVisible());
        QCOMPARE(window->printPreview()->zoom()->currentData().toInt(), 150);
        QVERIFY(window->printPreview()->formDrawing()->isChecked());
        QVERIFY(window->printPreview()->screen()->availableGeometry().contains(
            window->printPreview()->frameGeometry()));
        // Looking prints nothing and asks nothing.
        QVERIFY(dialogs.shown.isEmpty());
        // The preview writes no PDF, so the folder must still be empty.
        QVERIFY(pdfs().isEmpty());
    }

    void printFromThePreviewWithTheOffsetsOnScreen() {
        model->setField(cod::SenderName, QStringLiteral("山田商店"));
        // A right offset of -10 still leaves the sample inside the page, so the warnings list
        // shows its single all-clear line.
        model->setSetting(Setting::OffsetRight, QStringLiteral("-10"));
        window->showPrintPreview();
        PrintPreview* preview = window->printPreview();
        QVERIFY(preview);
        QCOMPARE(preview->warnings()->item(0)->text(), QStringLiteral("問題はありません。"));
        // The offsets changed while the preview is open: the page moves with them.
        const QString before = preview->shown().trace;
        model->setSetting(Setting::OffsetRight, QStringLiteral("0"));
        QTRY_VERIFY(preview->shown().trace != before);
        QVERIFY(preview->shown().trace.contains(QStringLiteral("\"山田商店\"")));
        const QString moved = preview->shown().trace;
        model->setField(cod::SenderName, QStringLiteral("山田本店"));
        QTRY_VERIFY(preview->shown().trace.contains(QStringLiteral("\"山田本店\"")));
        // Both sender names have four characters, so an equal trace size shows that only the name
        // changed, not the layout around it.
        QCOMPARE(preview->shown().trace.size(), moved.size());

        // Falls back to the first push button, then keeps the last one labelled 印刷. If none has
        // that label, the first button is the one clicked.
        auto* print = preview->findChild<QPushButton*>();
        for (auto* b : preview->findChildren<QPushButton*>()) {
            if (b->text() == QStringLiteral("印刷"))
                print = b;
        }
        QTest::mouseClick(print, Qt::LeftButton);
        // Printing finishes inside the click: the PDF exists as soon as mouseClick returns.
        QCOMPARE(pdfs().size(), 1);
        QCOMPARE(dialogs.shown.size(), 1); // the PDF's name, nothing more
        QVERIFY(dialogs.shown[0].text.startsWith(QStringLiteral("PDFファイルに印刷しました。")));
    }

    // Text that will be lost is told before the print goes on; small text alone is not.
    void aPrintThatLosesTextIsToldAndGoesOn() {
        // Sixty repeats of one wide character are far too long for the sender field. The first
        // print still shows only the PDF message, so text that merely has to shrink raises no
        // warning.
        model->setField(cod::SenderName, QString(60, QChar(0x6771)));
        // Return in the copies box starts a print, the same way as in the later tests.
        QTest::keyClick(window->copiesBox(), Qt::Key_Return);
        QCOMPARE(pdfs().size(), 1);
        QCOMPARE(dialogs.shown.size(), 1);
        QVERIFY(dialogs.shown[0].text.startsWith(QStringLiteral("PDFファイル")));

        dialogs.shown.clear();
        // A downward offset of 125 mm on a 127 mm tall page pushes text off the paper. The warning
        // comes first with OK only, and the print then goes ahead as the second message.
        model->setSetting(Setting::OffsetDown, QStringLiteral("125"));
        QTest::keyClick(window->copiesBox(), Qt::Key_Return);
        QCOMPARE(dialogs.shown.size(), 2);
        QCOMPARE(dialogs.shown[0].icon, Dialogs::Icon::Warning);
        QCOMPARE(dialogs.shown[0].buttons, Dialogs::Buttons::Ok);
        QVERIFY(dialogs.shown[0].text.startsWith(
            QStringLiteral("次の文字は用紙に正しく印刷されません。\r\n")));
        QVERIFY(dialogs.shown[0].text.contains(QStringLiteral("」 用紙の外 ")));
        QVERIFY(dialogs.shown[1].text.startsWith(QStringLiteral("PDFファイル")));
        QCOMPARE(pdfs().size(), 2);
    }

    // A printer that is gone is told as such; the pre-check does not guess at a stand-in's paper.
    void aMissingPrinterIsToldNotAStandInsPaper() {
        // The same off-page offset as above would raise the pre-check warning. With the printer
        // missing, only the missing-printer message appears and nothing is printed, so the check
        // never runs against another printer's paper.
        model->setSetting(Setting::OffsetDown, QStringLiteral("125"));
        model->setSetting(Setting::Printer, QStringLiteral("なくなったプリンタ"));
        QTest::keyClick(window->copiesBox(), Qt::Key_Return);
        QCOMPARE(dialogs.shown.size(), 1);
        QVERIFY(dialogs.shown[0].text.startsWith(
            QStringLiteral("プリンタ「なくなったプリンタ」が見つかりません。")));
        QVERIFY(pdfs().isEmpty());
    }

    // One list before the first page: キャンセル prints nothing, OK prints the group.
    void groupPreCheckListsEveryMemberOnce() {
        member(1);
        // Member 2's address is sixty wide characters, which overflows the first address line.
        // Members 1 and 3 pass.
        member(2, QString(60, QChar(0x6771)));
        member(3);
        // The one scripted answer is Cancel, so the list is refused.
        dialogs.answers = {Dialogs::Answer::Cancel};
        printGroup();
        QCOMPARE(dialogs.shown.size(), 1);
        QCOMPARE(dialogs.shown[0].buttons, Dialogs::Buttons::OkCancel);
        // The list names member 2 by its number, followed by the field. The check at 216 shows
        // that member 1, which has no problem, is not listed.
        QVERIFY(dialogs.shown[0].text.startsWith(QStringLiteral(
            "印刷前の確認で次の問題が見つかりました。\r\n2: お届け先 おところ（1行目）「")));
        QVERIFY(dialogs.shown[0].text.endsWith(QStringLiteral("このまま印刷しますか？")));
        QVERIFY(!dialogs.shown[0].text.contains(QStringLiteral("\r\n1: ")));
        QVERIFY(pdfs().isEmpty());

        dialogs.shown.clear();
        dialogs.answers = {Dialogs::Answer::Ok};
        printGroup();
        // With OK, a single PDF holds all three members as pages in folder order, including member
        // 2 with its long address.
        QCOMPARE(pdfs().size(), 1);
        QCOMPARE(test::namesPerPage(QDir(pdfFolder).filePath(pdfs().front()), names),
                 (QStringList{names[0], names[1], names[2]}));
    }

    // Five members, キャンセル after two, then the offered resume: the two PDFs hold the five
    // members once each, in order.
    void aCancelledGroupPrintResumes() {
        for (int n = 1; n <= 5; ++n)
            member(n);
        // Each call to the clock moves one minute later, so the first run and the resumed run get
        // different moments. The captured minute outlives every call made inside this test.
        int minute = 0;
        window->groupPrinting()->setClock(
            [&minute] { return QDateTime(QDate(2026, 12, 13), QTime(10, minute++)); });
        // A zero-interval timer fires whenever the print loop lets events through. It presses the
        // progress dialog's first push button once the label reads "2 / 5".
        QTimer watcher;
        connect(&watcher, &QTimer::timeout, this, [] {
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                auto* box = qobject_cast<QProgressDialog*>(widget);
                if (box && box->isVisible() && box->labelText().startsWith(QStringLiteral("2 / 5")))
                    QTest::mouseClick(box->findChild<QPushButton*>(), Qt::LeftButton);
            }
        });
        watcher.start(0);
        printGroup();
        // The watcher is stopped before the resume, so the second run goes to the end.
        watcher.stop();
        QCOMPARE(pdfs().size(), 1);
        // Two members were printed, so the resume index is 2, which points at the third member,
        // ■3.
        QCOMPARE(window->groupPrinting()->resumeIndex(), 2);

        dialogs.shown.clear();
        // Yes answers the resume question. The later checks show that the run then starts at
        // member 3.
        dialogs.answers = {Dialogs::Answer::Yes};
        printGroup();
        QCOMPARE(dialogs.shown.first().buttons, Dialogs::Buttons::YesNo);
        QCOMPARE(dialogs.shown.first().text, resumeQuestion(2, QStringLiteral("■3")));
        QVERIFY(dialogs.shown.first().text.contains(QStringLiteral("3 件目「3」")));
        QCOMPARE(pdfs().size(), 2);
        QStringList all;
        for (const QString& pdf : pdfs())
            all += test::namesPerPage(QDir(pdfFolder).filePath(pdf), names);
        // The two PDFs, read in name order, hold the five names exactly once each and in member
        // order, so no member was repeated or skipped across the cancel.
        QCOMPARE(all, names);
        // A group print that finishes leaves no resume point.
        QCOMPARE(window->groupPrinting()->resumeIndex(), -1);
    }
};

// QTEST_MAIN builds the QApplication and runs each private slot between init and cleanup. The moc
// include is needed because the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(PreviewWindowTest)
#include "preview_window_test.moc"
