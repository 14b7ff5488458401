/*
 * Drives the cash-on-delivery main window with real widget events and checks the model and widgets
 * after each step. Every test function gets a fresh model and window from init. They share one
 * ScriptedDialogs, RecordingShell and PDF folder that live as long as the test object. Controls
 * are found by object name, fields as Text1(i), and image buttons by index through window->image;
 * those buttons act on a mouse release.
 */
#include "cod/cod_kind.h"
#include "core/model/waybill_model.h"
#include "core/ui/image_button.h"
#include "core/ui/main_window.h"
#include "core/ui/mask_shape.h"
#include "core/ui/open_save_panel.h"
#include "core/ui/print_commands.h"
#include "core/ui/select_all_edit.h"
#include "core/ui/settings_panel.h"
#include "core/ui/waybill_view.h"
#include "platform/qt/fonts.h"
#include "platform/qt/printers.h"
#include "scripted_dialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileInfo>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace vr;

class MainWindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<WaybillModel> model;
    std::unique_ptr<MainWindow> window;
    // Passed by reference to each window in init, so their records carry over between test
    // functions unless cleanup clears them.
    ScriptedDialogs dialogs;
    RecordingShell shell;
    QTemporaryDir pdfFolder;

    QLineEdit* field(int i) {
        return window->findChild<QLineEdit*>(QStringLiteral("Text1(%1)").arg(i));
    }
    QAbstractButton* button(const QString& name) {
        return window->findChild<QAbstractButton*>(name);
    }
    // Sends only a release, with no press, since that alone runs an image button's command. The
    // other mouse buttons are passed in to show they act too.
    void release(int image, Qt::MouseButton which = Qt::LeftButton) {
        ImageButton* img = window->image(image);
        QVERIFY(img);
        QTest::mouseRelease(img, which, {}, img->rect().center());
    }
    // Clears the field first, so the text replaces what was there rather than being appended.
    void typeInto(int i, const QString& text) {
        QLineEdit* edit = field(i);
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        bool ascii = true;
        for (QChar c : text)
            ascii = ascii && c.unicode() < 0x80;
        // One character at or above 0x80 sends the whole string as a single commit. For example,
        // "１２,000" goes as a commit, not as key clicks.
        if (ascii) {
            QTest::keyClicks(edit, text);
            return;
        }
        // Japanese text arrives as the input method's commit, as a user's typing does.
        QInputMethodEvent commit;
        commit.setCommitString(text);
        QApplication::sendEvent(edit, &commit);
    }

private Q_SLOTS:
    // Runs once, before any window exists, so the fonts asserted later resolve the same way on
    // every machine.
    void initTestCase() { installFontSubstitutes(); }

    void init() {
        // The model is built before the window, which is given *model.
        model = std::make_unique<WaybillModel>(cod::codKind());
        Folders folders;
        folders.programFolder = QStringLiteral("/opt/parcel");
        window = std::make_unique<MainWindow>(
            *model, WindowServices{dialogs, shell, folders, false, pdfFolder.path()});
        window->show();
        // Hover, focus and geometry checks need a window that is really mapped.
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }

    void cleanup() {
        // The window goes first because it was built on the model.
        window.reset();
        model.reset();
        dialogs.shown.clear();
        shell.opened.clear();
    }

    void everyControlCarriesItsName() {
        // Exactly forty fields, Text1(0) to Text1(39); the check after the loop makes sure there
        // is no forty-first.
        for (int i = 0; i < 40; ++i)
            QVERIFY2(field(i), qPrintable(QStringLiteral("Text1(%1)").arg(i)));
        QVERIFY(!field(40));
        for (const char* name :
             {"TextM",        "PictureOption", "Picture1",      "Picture2",      "LabelBuff",
              "LabelVVer(0)", "LabelVVer(1)",  "ComboPrinter",  "TextIchi(0)",   "TextIchi(1)",
              "TextPS(0)",    "TextPS(1)",     "TextPS(2)",     "OptionFont(0)", "OptionFont(1)",
              "CheckAutoDay", "CheckAutoLoad", "CommandPS",     "Command12C",    "Option2(6)",
              "Option5(6)",   "Option4(2)",    "Check1(4)",     "Check2(0)",     "Check3(5)",
              "Check4(2)",    "Check5(0)",     "ShapeCMask(0)", "ShapeCMask(1)", "ShapeCMask(2)"})
            QVERIFY2(window->findChild<QWidget*>(QLatin1String(name)), name);
        for (int i : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13})
            QVERIFY2(window->image(i), qPrintable(QString::number(i)));
        QCOMPARE(window->windowTitle(), QStringLiteral("ハコリオ-代金引換[Vorelleアプリ]"));
        QCOMPARE(window->findChild<QLabel*>(QStringLiteral("LabelVVer(0)"))->text(),
                 QStringLiteral("Ver. 3.00     "));
        QCOMPARE(window->copiesBox()->text(), QStringLiteral("1"));
        QCOMPARE(window->image(2)->toolTip(), QStringLiteral("印刷"));
        QCOMPARE(window->image(11)->toolTip(), QStringLiteral("口座番号呼び出し/保存"));
        QVERIFY(!window->findChild<QWidget*>(QStringLiteral("Option0"))->isVisible());
    }

    void placesFollowTheForm() {
        // Twips inside the waybill picture, 15 to a pixel.
        QCOMPARE(field(0)->geometry(), QRect(86, 56, 81, 24));
        QCOMPARE(field(26)->geometry(), QRect(575, 52, 25, 19));
        QCOMPARE(window->settingsPanel()->geometry(), QRect(248, 56, 449, 297));
        QWidget* picture = window->waybill();
        QCOMPARE(picture->size(), QSize(714, 404));
        // The picture is centred across the window and sits 32 pixels below centre vertically, as
        // (h + 64 - 404) / 2 = (h - 404) / 2 + 32. For example, a window 500 high puts it at y 80.
        QCOMPARE(picture->x(), (window->width() - 714) / 2);
        QCOMPARE(picture->y(), (window->height() + 64 - 404) / 2);
        QWidget* shadow = window->findChild<QWidget*>(QStringLiteral("Picture2"));
        // The shadow is the picture's own rectangle moved 5 pixels right and down.
        QCOMPARE(shadow->geometry(), picture->geometry().translated(5, 5));
    }

    void amountRuleFollowsEveryKeystroke() {
        QAbstractButton* stamp = button(QStringLiteral("Check2(0)"));
        const QStringList remittances = {"5", "50", "500", "5000", "49800"};
        QLineEdit* collection = field(10);
        collection->setFocus();
        // The five keystrokes give 5, 50, 500, 5000 and 50000. The remittance equals the
        // collection until 50000, where the stamp box ticks and the remittance drops by 200 to
        // 49800.
        for (int i = 0; i < remittances.size(); ++i) {
            QTest::keyClick(collection, i == 0 ? '5' : '0');
            QCOMPARE(field(9)->text(), remittances[i]);
            QCOMPARE(stamp->isChecked(), i == 4);
        }
        // Tax brings the difference under the threshold again.
        typeInto(11, QStringLiteral("1"));
        QCOMPARE(field(9)->text(), QStringLiteral("50000"));
        QVERIFY(!stamp->isChecked());
    }

    // Commas and full-width digits are read as amounts. For example, "１２０，０００" is 120000, which
    // ticks the stamp and leaves 119800.
    void amountsTypedAsPeopleWriteThem_data() {
        QTest::addColumn<QString>("collection");
        QTest::addColumn<QString>("remittance");
        QTest::addColumn<bool>("stamp");
        QTest::newRow("grouped with a comma") << "12,000"
                                              << "12000" << false;
        QTest::newRow("full-width digits from an input method") << "５００００"
                                                                << "49800" << true;
        QTest::newRow("full-width grouped") << "１２０，０００"
                                            << "119800" << true;
    }
    void amountsTypedAsPeopleWriteThem() {
        QFETCH(QString, collection);
        QFETCH(QString, remittance);
        QFETCH(bool, stamp);
        typeInto(10, collection);
        QCOMPARE(field(10)->text(), collection); // the field keeps what was typed
        QCOMPARE(field(9)->text(), remittance);
        QCOMPARE(button(QStringLiteral("Check2(0)"))->isChecked(), stamp);
    }

    void stampTickedAndClearedByHand() {
        // 30000 is below the amount that ticks the stamp on its own, so the box starts cleared.
        typeInto(10, QStringLiteral("30000"));
        QAbstractButton* stamp = button(QStringLiteral("Check2(0)"));
        QTest::mouseClick(stamp, Qt::LeftButton);
        QVERIFY(stamp->isChecked());
        // Ticking by hand takes the same 200 off: 30000 becomes 29800.
        QCOMPARE(field(9)->text(), QStringLiteral("29800"));
        QTest::mouseClick(stamp, Qt::LeftButton);
        QVERIFY(!stamp->isChecked());
        QCOMPARE(field(9)->text(), QStringLiteral("30000"));
        // The next change of an amount overrides the hand-made choice.
        QTest::mouseClick(stamp, Qt::LeftButton);
        typeInto(11, QStringLiteral("0"));
        QVERIFY(!stamp->isChecked());
        QCOMPARE(field(9)->text(), QStringLiteral("30000"));
    }

    void newWaybillKeepsSenderAndAccount() {
        typeInto(3, QStringLiteral("山田太郎"));
        typeInto(8, QStringLiteral("鈴木商店"));
        typeInto(20, QStringLiteral("みどり銀行"));
        typeInto(10, QStringLiteral("50000"));
        QTest::mouseClick(button(QStringLiteral("Option2(6)")), Qt::LeftButton);
        QTest::mouseClick(button(QStringLiteral("Check3(1)")), Qt::LeftButton);
        QVERIFY(button(QStringLiteral("Check2(0)"))->isChecked());
        QVERIFY(button(QStringLiteral("Option2(6)"))->isChecked());

        // Image 8 clears the recipient, the amounts, the stamp and the option choice. The sender,
        // the bank and the Check3 boxes stay as they were.
        release(8, Qt::RightButton); // any mouse button runs the command

        QVERIFY(!button(QStringLiteral("Option2(6)"))->isChecked());
        QVERIFY(!button(QStringLiteral("Check2(0)"))->isChecked());
        QCOMPARE(field(9)->text(), QString());
        QCOMPARE(field(10)->text(), QString());
        QCOMPARE(field(3)->text(), QString());
        QCOMPARE(field(8)->text(), QStringLiteral("鈴木商店"));
        QCOMPARE(field(20)->text(), QStringLiteral("みどり銀行"));
        QVERIFY(button(QStringLiteral("Check3(1)"))->isChecked());
    }

    void swapTwiceRestores() {
        typeInto(0, QStringLiteral("100-0001"));
        typeInto(4, QStringLiteral("03-1111-2222"));
        typeInto(5, QStringLiteral("530-0001"));
        typeInto(25, QStringLiteral("06-3333-4444"));
        QAbstractButton* swap = button(QStringLiteral("Command12C"));
        // One swap moves the postal code of field 5 into field 0 and exchanges the phones of
        // fields 4 and 25. A second swap puts all three back.
        QTest::mouseClick(swap, Qt::LeftButton);
        QCOMPARE(field(0)->text(), QStringLiteral("530-0001"));
        QCOMPARE(field(4)->text(), QStringLiteral("06-3333-4444"));
        QCOMPARE(field(25)->text(), QStringLiteral("03-1111-2222"));
        QTest::mouseClick(swap, Qt::LeftButton);
        QCOMPARE(field(0)->text(), QStringLiteral("100-0001"));
        QCOMPARE(field(5)->text(), QStringLiteral("530-0001"));
        QCOMPARE(field(4)->text(), QStringLiteral("03-1111-2222"));
    }

    void enterMovesThroughTheFields() {
        field(39)->setFocus();
        // Return on the last field wraps around to the first.
        QTest::keyClick(field(39), Qt::Key_Return);
        QVERIFY(field(0)->hasFocus());
        field(4)->setFocus();
        // Keypad Enter moves on just as Return does.
        QTest::keyClick(field(4), Qt::Key_Enter);
        QVERIFY(field(5)->hasFocus());
        // A field that cannot take the focus is passed over.
        field(6)->setEnabled(false);
        QTest::keyClick(field(5), Qt::Key_Return);
        QVERIFY(field(7)->hasFocus());
    }

    void entrySelectsTheWholeText() {
        typeInto(14, QStringLiteral("りんご"));
        field(0)->setFocus();
        // Focus is moved away first, so this click is a fresh entry into field 14. That entry must
        // select all of its text, and the typed "x" then replaces it.
        QTest::mouseClick(field(14), Qt::LeftButton, {}, QPoint(3, 5));
        QVERIFY(field(14)->hasFocus());
        QCOMPARE(field(14)->selectedText(), QStringLiteral("りんご"));
        QTest::keyClicks(field(14), QStringLiteral("x"));
        QCOMPARE(field(14)->text(), QStringLiteral("x"));
    }

    void lineBreaksAreCleanedUp() {
        // The edit shows the text with its line breaks removed.
        model->setField(14, QStringLiteral("りん\r\nご\r"));
        QCOMPARE(field(14)->text(), QStringLiteral("りんご"));
        model->setField(14, QStringLiteral("a\nb"));
        // The model still keeps a value exactly as it was set.
        QCOMPARE(model->field(14), QStringLiteral("a\nb"));
    }

    void typingIsLimitedButProgramValuesAreNot() {
        // Typing stops at two characters, but a value set through the model shows all five.
        typeInto(12, QStringLiteral("123"));
        QCOMPARE(field(12)->text(), QStringLiteral("12"));
        model->setField(12, QStringLiteral("12345"));
        QCOMPARE(field(12)->text(), QStringLiteral("12345"));
    }

    void doubleClickDeselects() {
        QAbstractButton* size100 = button(QStringLiteral("Option5(2)"));
        QTest::mouseClick(size100, Qt::LeftButton);
        QCOMPARE(model->selectedOption(cod::Option5), 2);
        QTest::mouseClick(button(QStringLiteral("Option5(3)")), Qt::LeftButton);
        QCOMPARE(model->selectedOption(cod::Option5), 3);
        QVERIFY(!size100->isChecked());
        QAbstractButton* size120 = button(QStringLiteral("Option5(3)"));
        // Double-clicking the selected button leaves the group with nothing selected, reported as
        // -1.
        QTest::mouseDClick(size120, Qt::LeftButton);
        QCOMPARE(model->selectedOption(cod::Option5), -1);
        QVERIFY(!size120->isChecked());
    }

    void settingsPanelDisablesTheWaybill() {
        QWidget* panel = window->settingsPanel();
        // Image 0 opens the settings panel and a second release closes it. While the panel is open
        // the waybill is disabled, so a click on a field does not take the focus.
        release(0);
        QVERIFY(panel->isVisible());
        QVERIFY(!window->waybill()->isEnabled());
        QTest::mouseClick(field(3), Qt::LeftButton);
        QVERIFY(!field(3)->hasFocus());
        release(0);
        QVERIFY(!panel->isVisible());
        QVERIFY(window->waybill()->isEnabled());
        release(0);
        // With the panel open, image 5 closes it as well.
        release(5);
        QVERIFY(!panel->isVisible());
        QVERIFY(window->waybill()->isEnabled());
    }

    void typefaceChangesTheFieldsAtOnce() {
        release(0);
        QTest::mouseClick(button(QStringLiteral("OptionFont(1)")), Qt::LeftButton, {},
                          QPoint(8, 10));
        QCOMPARE(model->typeface(), 1);
        QCOMPARE(field(3)->font().family(), QStringLiteral("ＭＳ Ｐ明朝"));
        // Field 26 is checked for point size, as well as field 3 for the family, after the same
        // switch of typeface.
        QCOMPARE(field(26)->font().pointSizeF(), 9.75);
    }

    void hoverTintsTheImageInItsContainer() {
        ImageButton* print = window->image(2);
        QTest::mouseMove(print, print->rect().center());
        MaskShape* main = window->highlight(0);
        // QTRY waits because hovering shows the highlight through later events, not at once.
        QTRY_VERIFY(main->isVisible());
        QCOMPARE(main->geometry(), print->geometry());
        QWidget* band = window->findChild<QWidget*>(QStringLiteral("LabelVVer(0)"));
        QTest::mouseMove(band, QPoint(400, 5));
        QTRY_VERIFY(!main->isVisible());

        ImageButton* account = window->image(11);
        QTest::mouseMove(account, account->rect().center());
        QTRY_VERIFY(window->highlight(2)->isVisible());
        // The highlight for image 11 is a child of the waybill picture, not of the window.
        QCOMPARE(window->highlight(2)->parentWidget(), window->waybill());
        // This point is near the picture's bottom-right corner (714 × 404), away from image 11.
        QTest::mouseMove(window->waybill(), QPoint(705, 398));
        QTRY_VERIFY(!window->highlight(2)->isVisible());
    }

    void webPageAndManualGoToTheDesktop() {
        release(3);
        release(4);
        // Images 3 and 4 each open one URL. The second one is the manual, a local file under the
        // program folder.
        QCOMPARE(shell.opened.size(), 2);
        QCOMPARE(shell.opened[1], QUrl::fromLocalFile(QStringLiteral("/opt/parcel/vrparcel.htm")));
    }

    void openAndSaveAskForTheAddressBookWhenItIsMissing() {
        release(12);
        release(13);
        // With no address book, images 12 and 13 each show one box, and the open/save panel stays
        // hidden.
        QCOMPARE(dialogs.shown.size(), 2);
        QCOMPARE(dialogs.shown[0].title, QStringLiteral("[Vorelleアプリ]"));
        QVERIFY(!window->openSavePanel()->isVisible());
    }

    void printButtonPrintsToTheBuiltInPdfPrinter() {
        // The built-in PDF printer is the only one, so printing writes a file under pdfFolder
        // instead of going to a device.
        model->setPrinters({builtInPdfPrinterName()}, builtInPdfPrinterName());
        typeInto(3, QStringLiteral("山田太郎"));
        release(2);
        const QString pdf = window->printCommands()->lastPdf();
        QVERIFY(pdf.startsWith(pdfFolder.path()));
        QVERIFY(QFileInfo(pdf).size() > 0);
        QCOMPARE(shell.opened.value(0), QUrl::fromLocalFile(pdf));
        // Enter in the copies box prints as well.
        window->copiesBox()->setFocus();
        QTest::keyClick(window->copiesBox(), Qt::Key_Return);
        // The new print made a file of its own, not the earlier one.
        QVERIFY(window->printCommands()->lastPdf() != pdf);
    }

    void closingIsAnnouncedOnce() {
        int closings = 0;
        connect(window.get(), &MainWindow::closing, this, [&] { ++closings; });
        window->close();
        QCOMPARE(closings, 1);
        // Closing a window asks no questions and sends closing once.
        QVERIFY(dialogs.shown.isEmpty());
    }
};

// Builds the application object and runs every private slot above, with init and cleanup around
// each one. The moc include below is needed because Q_OBJECT is declared in this .cpp file.
QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
