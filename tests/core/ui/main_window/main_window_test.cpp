/*
 * Drives the main window of the cash-on-delivery waybill editor through Qt Test as a user would,
 * and checks what it shows against the WaybillModel behind it. For each test slot, init() makes a
 * fresh model and a window over it. The window is built with ScriptedDialogs and RecordingShell,
 * which record message boxes and desktop openings, and cleanup() destroys both and empties those
 * records. Helpers find controls by object name, replace a field's text by keystrokes or an input
 * method commit, and release image buttons to run their commands. Some tests build the window
 * again themselves, over real temporary folders, from a restored settings file, or completed only
 * after its first paint.
 */
#include "cod/cod_kind.h"
#include "cod/settings_layout.h"
#include "core/files/settings_writer.h"
#include "core/files/startup_restore.h"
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
#include "tests/support/scripted_dialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <memory>

using namespace vr;

namespace {
// Counts the paints of the widget it watches.
class PaintCounter : public QObject {
public:
    // Holds a reference to the caller's counter, so that int must outlive the filter for as long
    // as it is installed.
    explicit PaintCounter(int& paints) : paints_(paints) {}
    // Counts only Paint events and returns false, so the watched widget still receives and handles
    // every event itself.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            ++paints_;
        return false;
    }

private:
    int& paints_;
};
} // namespace

// Members are declared model first, so the window is destroyed before the model it was built over.
// dialogs, shell and pdfFolder live for the whole run and are shared by every window the tests
// make.
class MainWindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<WaybillModel> model;
    std::unique_ptr<MainWindow> window;
    ScriptedDialogs dialogs;
    RecordingShell shell;
    // One temporary folder for the whole run, handed to each window as the place its PDF prints
    // go.
    QTemporaryDir pdfFolder;

    // Looks a text field up by its object name Text1(i); gives null for an index with no such
    // field, as 40 does.
    QLineEdit* field(int i) {
        return window->findChild<QLineEdit*>(QStringLiteral("Text1(%1)").arg(i));
    }
    // Gives null when no button carries the name, so callers that click it at once need the name
    // to exist.
    QAbstractButton* button(const QString& name) {
        return window->findChild<QAbstractButton*>(name);
    }
    // Sends only a release, with no press, at the centre of the numbered image button, since the
    // commands run on release. A missing image records a failure and returns from this helper.
    void release(int image, Qt::MouseButton which = Qt::LeftButton) {
        ImageButton* img = window->image(image);
        QVERIFY(img);
        QTest::mouseRelease(img, which, {}, img->rect().center());
    }
    // Replaces the field's whole text: it selects all and deletes it, then enters the new text, so
    // rules that run on each change see every step.
    void typeInto(int i, const QString& text) {
        QLineEdit* edit = field(i);
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        // A single character at or above 0x80 sends the whole string as one commit instead of key
        // by key.
        bool ascii = true;
        for (QChar c : text)
            ascii = ascii && c.unicode() < 0x80;
        if (ascii) {
            QTest::keyClicks(edit, text);
            return;
        }
        // Japanese text arrives as the input method's commit, as a user's typing does.
        QInputMethodEvent commit;
        commit.setCommitString(text);
        QApplication::sendEvent(edit, &commit);
    }

    // The window again, over real folders in which the open/save panel is offered: the address
    // book's program file beside the editor and Add_Data in the root folder.
    void useRealFolders(const QTemporaryDir& temp) {
        // Destroys the window that init() made before the new one is built over the same model.
        window.reset();
        QDir dir(temp.path());
        QVERIFY(dir.mkpath(QStringLiteral("Apps/Parcel")));
        QVERIFY(dir.mkpath(QStringLiteral("root/Add_Data")));
        Folders folders;
        folders.programFolder = temp.filePath(QStringLiteral("Apps/Parcel"));
        // Ends in a slash because the data folder is made by appending to this string.
        folders.rootFolder = temp.filePath(QStringLiteral("root")) + QLatin1Char('/');
        folders.dataFolder = folders.rootFolder + QStringLiteral("Add_Data/ハコリオ_代金引換");
        // A non-empty vrnames file in the program folder is the address book; with it present,
        // open and save can show their panel rather than a dialog.
        QFile book(folders.programFolder + QStringLiteral("/vrnames"));
        QVERIFY(book.open(QIODevice::WriteOnly) && book.write("address book") > 0);
        book.close();
        window = std::make_unique<MainWindow>(
            *model, WindowServices{dialogs, shell, folders, false, pdfFolder.path()});
        showActive();
    }
    // Waits until the window is active, which tests of keyboard focus need; init() waits only
    // until it is exposed.
    void showActive() {
        window->show();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
    }
    // Mean brightness of a control as drawn, 0 (black) to 255 (white).
    static double brightness(QWidget* widget) {
        const QImage image = widget->grab().toImage();
        double sum = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                sum += qGray(image.pixel(x, y));
        // qGray folds each pixel's red, green and blue into one value from 0 to 255, so the mean
        // stays in that range.
        return sum / (image.width() * image.height());
    }
    // Where the cursor stands in the box as drawn: near 0 when the box shows the text's start.
    static int shownCursorX(QLineEdit* edit) {
        // The cursor rectangle is in the box's own coordinates, so its centre's x is its distance
        // from the box's left edge.
        return edit->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
    }
    // Where a control of the waybill picture stands on the form.
    QPoint onForm(QWidget* widget) { return widget->mapTo(window->waybill(), QPoint(0, 0)); }

private Q_SLOTS:
    // Runs once before every test, so the font substitutes are in place before any window is made.
    void initTestCase() { installFontSubstitutes(); }

    // Each test starts from a model of the cash-on-delivery kind and a window whose program folder
    // is /opt/parcel, a path the tests never create.
    void init() {
        model = std::make_unique<WaybillModel>(cod::codKind());
        Folders folders;
        folders.programFolder = QStringLiteral("/opt/parcel");
        window = std::make_unique<MainWindow>(
            *model, WindowServices{dialogs, shell, folders, false, pdfFolder.path()});
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }

    // Window before model, since the window refers to the model; the records are cleared because
    // the same ScriptedDialogs and RecordingShell serve every test.
    void cleanup() {
        window.reset();
        model.reset();
        dialogs.shown.clear();
        shell.opened.clear();
    }

    // Every control that the other tests look up must exist under its expected name: fields 0 to
    // 39, the named controls, and images 0 to 13.
    void everyControlCarriesItsName() {
        for (int i = 0; i < 40; ++i)
            QVERIFY2(field(i), qPrintable(QStringLiteral("Text1(%1)").arg(i)));
        // Field 40 must be absent, so there are exactly 40 fields.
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
        QCOMPARE(window->image(2)->toolTip(), QStringLiteral("印刷 (Ctrl+P)"));
        QCOMPARE(window->image(11)->toolTip(), QStringLiteral("口座番号呼び出し/保存"));
        // Option0 exists but must stay hidden.
        QVERIFY(!window->findChild<QWidget*>(QStringLiteral("Option0"))->isVisible());
    }

    void placesFollowTheForm() {
        // Twips inside the waybill picture, 15 to a pixel.
        QCOMPARE(field(0)->geometry(), QRect(86, 56, 81, 24));
        QCOMPARE(field(26)->geometry(), QRect(575, 52, 25, 19));
        QCOMPARE(window->settingsPanel()->geometry(), QRect(248, 56, 449, 297));
        QWidget* picture = window->waybill();
        QCOMPARE(picture->size(), QSize(714, 404));
        // The picture is centred across the width; a window 800 pixels wide, for example, puts the
        // 714-pixel picture at x 43.
        QCOMPARE(picture->x(), (window->width() - 714) / 2);
        // Adding 64 before halving places the picture 32 pixels lower than plain vertical centring
        // would.
        QCOMPARE(picture->y(), (window->height() + 64 - 404) / 2);
        QWidget* shadow = window->findChild<QWidget*>(QStringLiteral("Picture2"));
        // The shadow Picture2 is the picture's own rectangle moved 5 pixels right and 5 down.
        QCOMPARE(shadow->geometry(), picture->geometry().translated(5, 5));
    }

    // Types the collection as 5, 50, 500, 5000 and then 50000, one key at a time. After each
    // keystroke the remittance in field 9 equals the collection, until 50000 ticks the stamp
    // Check2(0) by itself and the remittance drops by 200 to 49800.
    void amountRuleFollowsEveryKeystroke() {
        QAbstractButton* stamp = button(QStringLiteral("Check2(0)"));
        const QStringList remittances = {"5", "50", "500", "5000", "49800"};
        QLineEdit* collection = field(10);
        collection->setFocus();
        for (int i = 0; i < remittances.size(); ++i) {
            QTest::keyClick(collection, i == 0 ? '5' : '0');
            QCOMPARE(field(9)->text(), remittances[i]);
            // The stamp is ticked only after the fifth key, when i is 4.
            QCOMPARE(stamp->isChecked(), i == 4);
        }
        // Tax brings the difference under the threshold again.
        typeInto(11, QStringLiteral("1"));
        // With tax 1 the stamp clears and the remittance goes back to the full collection, 50000,
        // not the collection less the tax.
        QCOMPARE(field(9)->text(), QStringLiteral("50000"));
        QVERIFY(!stamp->isChecked());
    }

    // Each row gives the text typed, the remittance expected and whether the stamp ticks.
    // Full-width digits and commas count as their ASCII forms, so ５００００ yields 50000 less 200,
    // which is 49800.
    void amountsTypedAsPeopleWriteThem_data() {
        QTest::addColumn<QString>("collection");
        QTest::addColumn<QString>("remittance");
        QTest::addColumn<bool>("stamp");
        QTest::newRow("grouped with a comma") << "12,000"
                                              << "12000" << false;
        QTest::newRow("full-width digits from an input method") << "５００００"
                                                                << "49800" << true;
        // 120,000 in full width reaches the stamp as well: 120000 less 200 is 119800.
        QTest::newRow("full-width grouped") << "１２０，０００"
                                            << "119800" << true;
    }
    void amountsTypedAsPeopleWriteThem() {
        QFETCH(QString, collection);
        QFETCH(QString, remittance);
        QFETCH(bool, stamp);
        // The full-width rows reach the field as one input method commit, and the comma row key by
        // key.
        typeInto(10, collection);
        QCOMPARE(field(10)->text(), collection); // the field keeps what was typed
        QCOMPARE(field(9)->text(), remittance);
        QCOMPARE(button(QStringLiteral("Check2(0)"))->isChecked(), stamp);
    }

    // 30000 stays under the stamp's threshold, so the stamp starts clear; ticking it by hand takes
    // 200 off, giving 29800, and clearing it restores 30000.
    void stampTickedAndClearedByHand() {
        typeInto(10, QStringLiteral("30000"));
        QAbstractButton* stamp = button(QStringLiteral("Check2(0)"));
        QTest::mouseClick(stamp, Qt::LeftButton);
        QVERIFY(stamp->isChecked());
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

    // Fills fields 3, 8 and 20, enters an amount that ticks the stamp and makes two choices, then
    // runs the new-waybill command on image 8.
    void newWaybillKeepsSenderAndAccount() {
        typeInto(3, QStringLiteral("山田太郎"));
        typeInto(8, QStringLiteral("鈴木商店"));
        typeInto(20, QStringLiteral("みどり銀行"));
        typeInto(10, QStringLiteral("50000"));
        QTest::mouseClick(button(QStringLiteral("Option2(6)")), Qt::LeftButton);
        QTest::mouseClick(button(QStringLiteral("Check3(1)")), Qt::LeftButton);
        QVERIFY(button(QStringLiteral("Check2(0)"))->isChecked());
        QVERIFY(button(QStringLiteral("Option2(6)"))->isChecked());

        release(8, Qt::RightButton); // any mouse button runs the command

        // Option2(6), the stamp, the two amounts and field 3 are cleared; fields 8 and 20 and the
        // tick of Check3(1) are kept.
        QVERIFY(!button(QStringLiteral("Option2(6)"))->isChecked());
        QVERIFY(!button(QStringLiteral("Check2(0)"))->isChecked());
        QCOMPARE(field(9)->text(), QString());
        QCOMPARE(field(10)->text(), QString());
        QCOMPARE(field(3)->text(), QString());
        QCOMPARE(field(8)->text(), QStringLiteral("鈴木商店"));
        QCOMPARE(field(20)->text(), QStringLiteral("みどり銀行"));
        QVERIFY(button(QStringLiteral("Check3(1)"))->isChecked());
    }

    // One click of Command12C moves field 5 into 0, field 25 into 4 and field 4 into 25, so the
    // two pairs trade places; a second click must restore every field.
    void swapTwiceRestores() {
        typeInto(0, QStringLiteral("100-0001"));
        typeInto(4, QStringLiteral("03-1111-2222"));
        typeInto(5, QStringLiteral("530-0001"));
        typeInto(25, QStringLiteral("06-3333-4444"));
        QAbstractButton* swap = button(QStringLiteral("Command12C"));
        QTest::mouseClick(swap, Qt::LeftButton);
        QCOMPARE(field(0)->text(), QStringLiteral("530-0001"));
        QCOMPARE(field(4)->text(), QStringLiteral("06-3333-4444"));
        QCOMPARE(field(25)->text(), QStringLiteral("03-1111-2222"));
        QTest::mouseClick(swap, Qt::LeftButton);
        QCOMPARE(field(0)->text(), QStringLiteral("100-0001"));
        QCOMPARE(field(5)->text(), QStringLiteral("530-0001"));
        QCOMPARE(field(4)->text(), QStringLiteral("03-1111-2222"));
    }

    // Return and keypad Enter both move on in the enter order, which wraps from the last field,
    // 39, back to field 0.
    void enterMovesThroughTheFields() {
        field(39)->setFocus();
        QTest::keyClick(field(39), Qt::Key_Return);
        QVERIFY(field(0)->hasFocus());
        field(4)->setFocus();
        QTest::keyClick(field(4), Qt::Key_Enter);
        QVERIFY(field(5)->hasFocus());
        // A field that cannot take the focus is passed over.
        field(6)->setEnabled(false);
        QTest::keyClick(field(5), Qt::Key_Return);
        QVERIFY(field(7)->hasFocus());
    }

    // Focus is first moved to field 0 so that the mouse click is what brings the focus into field
    // 14. The click must select its whole text, and the next key then replaces it.
    void entrySelectsTheWholeText() {
        typeInto(14, QStringLiteral("りんご"));
        field(0)->setFocus();
        QTest::mouseClick(field(14), Qt::LeftButton, {}, QPoint(3, 5));
        QVERIFY(field(14)->hasFocus());
        QCOMPARE(field(14)->selectedText(), QStringLiteral("りんご"));
        QTest::keyClicks(field(14), QStringLiteral("x"));
        QCOMPARE(field(14)->text(), QStringLiteral("x"));
    }

    void lineBreaksAreCleanedUp() {
        // The field shows the text with its carriage returns and line feeds removed.
        model->setField(14, QStringLiteral("りん\r\nご\r"));
        QCOMPARE(field(14)->text(), QStringLiteral("りんご"));
        // The model returns a value set with a bare newline as given, so that removal touches what
        // the field shows, not what the model holds.
        model->setField(14, QStringLiteral("a\nb"));
        QCOMPARE(model->field(14), QStringLiteral("a\nb"));
    }

    // Typing into field 12 stops after two characters, yet a longer value set through the model is
    // shown whole.
    void typingIsLimitedButProgramValuesAreNot() {
        typeInto(12, QStringLiteral("123"));
        QCOMPARE(field(12)->text(), QStringLiteral("12"));
        model->setField(12, QStringLiteral("12345"));
        QCOMPARE(field(12)->text(), QStringLiteral("12345"));
    }

    // The Option5 buttons form one group: choosing index 3 unchecks index 2, and a double click on
    // the chosen one leaves the group empty, which the model reports as -1.
    void doubleClickDeselects() {
        QAbstractButton* size100 = button(QStringLiteral("Option5(2)"));
        QTest::mouseClick(size100, Qt::LeftButton);
        QCOMPARE(model->selectedOption(cod::Option5), 2);
        QTest::mouseClick(button(QStringLiteral("Option5(3)")), Qt::LeftButton);
        QCOMPARE(model->selectedOption(cod::Option5), 3);
        QVERIFY(!size100->isChecked());
        QAbstractButton* size120 = button(QStringLiteral("Option5(3)"));
        QTest::mouseDClick(size120, Qt::LeftButton);
        QCOMPARE(model->selectedOption(cod::Option5), -1);
        QVERIFY(!size120->isChecked());
    }

    // Image 0 opens and closes the settings panel, and while it is open the waybill is disabled,
    // so a click on field 3 cannot focus it.
    void settingsPanelDisablesTheWaybill() {
        QWidget* panel = window->settingsPanel();
        release(0);
        QVERIFY(panel->isVisible());
        QVERIFY(!window->waybill()->isEnabled());
        QTest::mouseClick(field(3), Qt::LeftButton);
        QVERIFY(!field(3)->hasFocus());
        release(0);
        QVERIFY(!panel->isVisible());
        QVERIFY(window->waybill()->isEnabled());
        release(0);
        // Image 5 closes the panel that image 0 has just reopened, with the same result as closing
        // it by image 0.
        release(5);
        QVERIFY(!panel->isVisible());
        QVERIFY(window->waybill()->isEnabled());
    }

    // In the settings panel, choosing the second typeface sets model typeface 1 and refonts the
    // fields at once; field 26 also takes point size 9.75.
    void typefaceChangesTheFieldsAtOnce() {
        release(0);
        QTest::mouseClick(button(QStringLiteral("OptionFont(1)")), Qt::LeftButton, {},
                          QPoint(8, 10));
        QCOMPARE(model->typeface(), 1);
        QCOMPARE(field(3)->font().family(), QStringLiteral("ＭＳ Ｐ明朝"));
        QCOMPARE(field(26)->font().pointSizeF(), 9.75);
    }

    // Hovering over the print image shows highlight 0 with exactly that image's geometry, and
    // moving onto the band label hides it. QTRY_ polls, since the highlight need not change within
    // the move call itself.
    void hoverTintsTheImageInItsContainer() {
        ImageButton* print = window->image(2);
        QTest::mouseMove(print, print->rect().center());
        MaskShape* main = window->highlight(0);
        QTRY_VERIFY(main->isVisible());
        QCOMPARE(main->geometry(), print->geometry());
        QWidget* band = window->findChild<QWidget*>(QStringLiteral("LabelVVer(0)"));
        QTest::mouseMove(band, QPoint(400, 5));
        QTRY_VERIFY(!main->isVisible());

        // The account image's highlight, number 2, belongs to the waybill picture, and a point
        // near the picture's bottom-right corner lies off the image.
        ImageButton* account = window->image(11);
        QTest::mouseMove(account, account->rect().center());
        QTRY_VERIFY(window->highlight(2)->isVisible());
        QCOMPARE(window->highlight(2)->parentWidget(), window->waybill());
        QTest::mouseMove(window->waybill(), QPoint(705, 398));
        QTRY_VERIFY(!window->highlight(2)->isVisible());
    }

    // Images 3 and 4 each open one location through the shell; the second is vrparcel.htm in the
    // program folder.
    void webPageAndManualGoToTheDesktop() {
        release(3);
        release(4);
        QCOMPARE(shell.opened.size(), 2);
        QCOMPARE(shell.opened[1], QUrl::fromLocalFile(QStringLiteral("/opt/parcel/vrparcel.htm")));
    }

    // With no address book under /opt/parcel, images 12 and 13 each show one dialog instead of the
    // open/save panel.
    void openAndSaveAskForTheAddressBookWhenItIsMissing() {
        release(12);
        release(13);
        QCOMPARE(dialogs.shown.size(), 2);
        QCOMPARE(dialogs.shown[0].title, QStringLiteral("[Vorelleアプリ]"));
        QVERIFY(!window->openSavePanel()->isVisible());
    }

    // Only the built-in PDF printer is offered and current, so printing writes a non-empty PDF
    // under pdfFolder and opens it through the shell.
    void printButtonPrintsToTheBuiltInPdfPrinter() {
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
        QVERIFY(window->printCommands()->lastPdf() != pdf);
    }

    // Once the window is active, field 0 gets the focus; keys go there, and Return moves to field
    // 1 with copies still 1 and no PDF written.
    void typingStartsInTheFirstFieldOfTheEnterOrder() {
        showActive();
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(field(0)));
        // The first keys go into the recipient postal code; the first Enter moves on and prints
        // nothing.
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("1000001"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(field(0)->text(), QStringLiteral("1000001"));
        QVERIFY(field(1)->hasFocus());
        QCOMPARE(window->copiesBox()->text(), QStringLiteral("1"));
        QVERIFY(window->printCommands()->lastPdf().isEmpty());
    }

    // openImage opens a panel and closeImage closes it. Focus returns to field 14 where it was
    // typed into, but when the copies box last held it, focus goes to field 0.
    void closingAPanelGivesTheFocusBackToTheField_data() {
        QTest::addColumn<int>("openImage");
        QTest::addColumn<int>("closeImage"); // -1: the panel's action button
        QTest::addColumn<bool>("copiesBoxLast");
        QTest::addColumn<int>("expected");
        QTest::newRow("settings closed by 設定 again") << 0 << 0 << false << 14;
        QTest::newRow("settings closed by 閉じる") << 0 << 5 << false << 14;
        QTest::newRow("open panel closed by 閉じる") << 12 << 20 << false << 14;
        QTest::newRow("save panel closed by saving") << 13 << -1 << false << 14;
        QTest::newRow("copies box had the focus: the first field") << 0 << 5 << true << 0;
    }
    // Real folders let the open and save panels appear instead of a dialog asking for the address
    // book.
    void closingAPanelGivesTheFocusBackToTheField() {
        QFETCH(int, openImage);
        QFETCH(int, closeImage);
        QFETCH(bool, copiesBoxLast);
        QFETCH(int, expected);
        QTemporaryDir temp;
        useRealFolders(temp);
        model->setField(3, QStringLiteral("山田太郎")); // the name offered on saving
        if (copiesBoxLast) {
            QTest::mouseClick(window->copiesBox(), Qt::LeftButton);
            QVERIFY(window->copiesBox()->hasFocus());
        } else {
            typeInto(14, QStringLiteral("りんご"));
            QVERIFY(field(14)->hasFocus());
        }
        release(openImage);
        if (closeImage >= 0) {
            release(closeImage);
        } else {
            // CommandMMM(0) is the panel's action button; in the save row its click is what saves
            // and closes.
            QTest::mouseClick(
                window->openSavePanel()->findChild<QPushButton*>(QStringLiteral("CommandMMM(0)")),
                Qt::LeftButton);
        }
        QVERIFY(!window->settingsPanel()->isVisible());
        QVERIFY(!window->openSavePanel()->isVisible());
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(field(expected)));
        QVERIFY(!window->copiesBox()->hasFocus());
        // The field that gets the focus back has its whole text selected.
        QCOMPARE(field(expected)->selectedText(), field(expected)->text());
    }

    // Three texts longer than their boxes: a full-width amount, a plain number and a long address.
    void aFieldLeftShowsItsTextFromTheStart_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("text");
        QTest::newRow("collection amount in full width") << 10 << QStringLiteral("１２３，４５６");
        QTest::newRow("declared value") << 15 << QStringLiteral("30000");
        QTest::newRow("recipient address")
            << 1 << QStringLiteral("東京都千代田区千代田一丁目一番一号　皇居前ビル");
    }
    // While the text is typed the cursor stands past the box's middle, so the box has scrolled to
    // its end. After Return leaves the field, the cursor is at 0 with no selection and drawn
    // within 8 pixels of the left edge.
    void aFieldLeftShowsItsTextFromTheStart() {
        QFETCH(int, index);
        QFETCH(QString, text);
        showActive();
        QLineEdit* edit = field(index);
        typeInto(index, text);
        QCOMPARE(edit->text(), text);
        // The text is longer than its box: while typed, the box shows its end.
        QVERIFY(edit->fontMetrics().horizontalAdvance(text) > edit->width() - 4);
        QVERIFY(shownCursorX(edit) > edit->width() / 2);
        QTest::keyClick(edit, Qt::Key_Return);
        QVERIFY(!edit->hasFocus());
        QCOMPARE(edit->cursorPosition(), 0);
        QVERIFY(!edit->hasSelectedText());
        QVERIFY(shownCursorX(edit) < 8);
        // The same for a text the program puts into a box that has no focus.
        model->setField(2, text + text);
        QCOMPARE(field(2)->cursorPosition(), 0);
    }

    // Presses Tab at most 300 times from field 0 and records each focused control inside the
    // waybill picture until one repeats, which closes the round. Controls outside the picture are
    // passed through but not recorded.
    void tabReachesEveryButtonAsTheFormIsRead() {
        showActive();
        // One round of Tab from a field, keeping what lies in the waybill picture.
        field(0)->setFocus();
        QList<QWidget*> reached;
        for (int step = 0; step < 300; ++step) {
            QWidget* now = QApplication::focusWidget();
            if (window->waybill()->isAncestorOf(now)) {
                if (reached.contains(now))
                    break;
                reached.append(now);
            }
            QTest::keyClick(now, Qt::Key_Tab);
        }
        // The round starts anywhere; read it from the form's top left.
        const auto first = std::min_element(reached.begin(), reached.end(), [&](auto* a, auto* b) {
            const QPoint p = onForm(a), q = onForm(b);
            return p.y() != q.y() ? p.y() < q.y() : p.x() < q.x();
        });
        std::rotate(reached.begin(), first, reached.end());
        QStringList names;
        for (QWidget* w : reached)
            names.append(w->objectName());
        for (const char* name : {"Option2(0)", "Option2(6)", "Option4(0)", "Option4(2)",
                                 "Option5(0)", "Option5(6)", "Check1(0)", "Check1(4)", "Check2(0)",
                                 "Check3(0)", "Check3(5)", "Check4(2)", "Check5(0)"})
            QVERIFY2(names.contains(QLatin1String(name)), name);
        // Option0(0) must never be in the round.
        QVERIFY(!names.contains(QStringLiteral("Option0(0)")));
        for (int i = 0; i < 40; ++i)
            QVERIFY2(reached.contains(field(i)), qPrintable(QString::number(i)));
        // Top to bottom, and left to right along one height.
        for (int i = 1; i < reached.size(); ++i) {
            const QPoint a = onForm(reached[i - 1]), b = onForm(reached[i]);
            QVERIFY2(a.y() < b.y() || (a.y() == b.y() && a.x() < b.x()),
                     qPrintable(names[i - 1] + QStringLiteral(" before ") + names[i]));
        }
        // Shift+Tab walks the same way back.
        for (int i : {5, 17, int(reached.size()) - 1}) {
            reached[i]->setFocus();
            QTest::keyClick(reached[i], Qt::Key_Backtab);
            QCOMPARE(QApplication::focusWidget(), reached[i - 1]);
        }
    }

    // Space on a radio option chooses it, and a second Space keeps the choice; on a check box it
    // toggles the model's check between 1 and 0.
    void spaceChoosesAndTicksAndEnterGoesOnToAField() {
        showActive();
        QAbstractButton* band = button(QStringLiteral("Option2(3)"));
        band->setFocus(Qt::TabFocusReason);
        QTest::keyClick(band, Qt::Key_Space);
        QCOMPARE(model->selectedOption(cod::Option2), 3);
        QTest::keyClick(band, Qt::Key_Space); // choosing again keeps the choice
        QCOMPARE(model->selectedOption(cod::Option2), 3);
        QVERIFY(band->isChecked());

        QAbstractButton* fragile = button(QStringLiteral("Check1(0)"));
        fragile->setFocus(Qt::TabFocusReason);
        QTest::keyClick(fragile, Qt::Key_Space);
        QCOMPARE(model->check(cod::Check1, 0), 1);
        QTest::keyClick(fragile, Qt::Key_Space);
        QCOMPARE(model->check(cod::Check1, 0), 0);

        typeInto(10, QStringLiteral("30000"));
        QAbstractButton* stamp = button(QStringLiteral("Check2(0)"));
        stamp->setFocus(Qt::TabFocusReason);
        // Space on the stamp over a collection of 30000 ticks it and takes 200 off the remittance.
        QTest::keyClick(stamp, Qt::Key_Space);
        QCOMPARE(field(9)->text(), QStringLiteral("29800"));

        // Enter on a button goes on to the field the form shows next, and prints nothing.
        button(QStringLiteral("Option2(6)"))->setFocus(Qt::TabFocusReason);
        QTest::keyClick(button(QStringLiteral("Option2(6)")), Qt::Key_Return);
        // Return on Option2(6) moves on to field 12.
        QVERIFY(field(12)->hasFocus());
        QVERIFY(window->printCommands()->lastPdf().isEmpty());
        // A click on a button leaves the focus in the field being typed.
        typeInto(14, QStringLiteral("りんご"));
        QTest::mouseClick(button(QStringLiteral("Option5(2)")), Qt::LeftButton);
        QCOMPARE(model->selectedOption(cod::Option5), 2);
        QVERIFY(field(14)->hasFocus());
    }

    // Each button must average above 170 in brightness before it is clicked and below 128 once it
    // is chosen, so a chosen one is clearly darker.
    void aChosenButtonIsPlainToSee() {
        showActive();
        for (const char* name : {"Option2(1)", "Option5(2)", "Option4(0)", "Check1(3)"}) {
            QAbstractButton* b = button(QLatin1String(name));
            const double at_rest = brightness(b);
            QTest::mouseClick(b, Qt::LeftButton);
            QVERIFY2(b->isChecked(), name);
            const double chosen = brightness(b);
            QVERIFY2(at_rest > 170, qPrintable(QStringLiteral("%1 %2").arg(name).arg(at_rest)));
            QVERIFY2(chosen < 128, qPrintable(QStringLiteral("%1 %2").arg(name).arg(chosen)));
        }
    }

    // Amount fields take seven digits, and their commas are not counted: 1,234,567 keeps all seven
    // and remits 1234567 less 200, 1234367. An eighth digit is refused whether or not the text is
    // grouped.
    void amountsCountTheirDigitsNotTheirSeparators_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("remittance");
        QTest::newRow("collection grouped as people write it") << 10 << "1,234,567"
                                                               << "1,234,567"
                                                               << "1234367";
        QTest::newRow("collection: an eighth digit is refused") << 10 << "12345678"
                                                                << "1234567"
                                                                << "1234367";
        QTest::newRow("collection grouped, eighth digit refused") << 10 << "1,234,5678"
                                                                  << "1,234,567"
                                                                  << "1234367";
        // Tax typed with no collection leaves the remittance empty.
        QTest::newRow("tax grouped") << 11 << "1,234,567"
                                     << "1,234,567"
                                     << "";
        // A remittance typed straight into field 9 keeps its commas.
        QTest::newRow("remittance typed by hand") << 9 << "9,999,999"
                                                  << "9,999,999"
                                                  << "9,999,999";
    }
    void amountsCountTheirDigitsNotTheirSeparators() {
        QFETCH(int, index);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(QString, remittance);
        showActive();
        field(index)->setFocus();
        QTest::keyClicks(field(index), typed);
        QCOMPARE(field(index)->text(), shown);
        QCOMPARE(field(9)->text(), remittance);
    }

    // A full-width grouped seven-digit amount, nine characters long, fits under the same digit
    // limit and remits 1234367.
    void fullWidthGroupedAmountFits() {
        showActive();
        typeInto(10, QStringLiteral("１，２３４，５６７"));
        QCOMPARE(field(10)->text(), QStringLiteral("１，２３４，５６７"));
        QCOMPARE(field(9)->text(), QStringLiteral("1234367"));
        // Other limited fields still count every character.
        field(12)->setFocus();
        QTest::keyClicks(field(12), QStringLiteral("1,2"));
        // Field 12 counts its comma, so of 1,2 only the two characters 1, fit.
        QCOMPARE(field(12)->text(), QStringLiteral("1,"));
    }

    // Writes a settings file from a model with AutoLoad on, a sender in field 8 and a collection
    // of 80000 that ticks the stamp, then restores it at start into a fresh model.
    void startWithOnlySenderAndAccountKeptShowsNoRemittance() {
        // The last waybill: 起動時にご依頼主と口座以外はクリア ticked and 200円 ticked.
        QTemporaryDir temp;
        const QString settingsFile = temp.filePath(QStringLiteral("yuuP_D.ini"));
        {
            WaybillModel last(cod::codKind());
            last.setSetting(Setting::AutoLoad, QStringLiteral("1"));
            last.setField(8, QStringLiteral("鈴木商店"));
            last.setField(cod::CollectionAmount, QStringLiteral("80000"));
            QCOMPARE(last.check(cod::Check2, 0), 1);
            QVERIFY(writeSettingsFile(last, settingsFile, cod::settingsLayout()));
        }
        // The window goes before the model, since the old window refers to the old model.
        window.reset();
        model = std::make_unique<WaybillModel>(cod::codKind());
        Folders folders;
        folders.programFolder = temp.path();
        window = std::make_unique<MainWindow>(
            *model, WindowServices{dialogs, shell, folders, false, pdfFolder.path()});
        StartupInputs startup;
        startup.settingsFile = settingsFile;
        startup.today = QDate(2026, 12, 13);
        startup.printers = {builtInPdfPrinterName()};
        startup.currentPrinter = builtInPdfPrinterName();
        // Restores into the model before the window is shown, with the built-in PDF printer as the
        // only printer.
        restoreAtStart(*model, cod::settingsLayout(), startup);
        showActive();

        // The sender in field 8 survives the restart, but the collection does not.
        QCOMPARE(field(8)->text(), QStringLiteral("鈴木商店"));
        QCOMPARE(field(10)->text(), QString());
        // The last parcel's 200円 belongs to that parcel and does not come back.
        QVERIFY(!button(QStringLiteral("Check2(0)"))->isChecked());
        QCOMPARE(field(9)->text(), QString());
        // Ticking or clearing 200円 by hand over no amount remits nothing either.
        QTest::mouseClick(button(QStringLiteral("Check2(0)")), Qt::LeftButton);
        QCOMPARE(field(9)->text(), QString());
        QTest::mouseClick(button(QStringLiteral("Check2(0)")), Qt::LeftButton);
        QCOMPARE(field(9)->text(), QString());
        // A collection of 30000 typed afterwards is remitted whole, with the stamp left clear.
        typeInto(10, QStringLiteral("30000"));
        QCOMPARE(field(9)->text(), QStringLiteral("30000"));
        QVERIFY(!button(QStringLiteral("Check2(0)"))->isChecked());
    }

    // The editor builds the window in two steps: what the first paint shows, then, once that is
    // on the screen, the panels, printing, the names and the keys. Anything that needs the rest
    // earlier builds it at once.
    void theRestOfTheWindowFollowsItsFirstPaint() {
        window.reset();
        Folders folders;
        folders.programFolder = QStringLiteral("/opt/parcel");
        WindowServices services{dialogs, shell, folders, false, pdfFolder.path()};
        // With completeAfterFirstPaint, only the fields, the copies box and the images exist at
        // first; the panels and the print commands are null.
        services.completeAfterFirstPaint = true;
        window = std::make_unique<MainWindow>(*model, services);
        QVERIFY(!window->isComplete());
        QVERIFY(field(0) && window->copiesBox() && window->image(2));
        QVERIFY(!window->settingsPanel() && !window->openSavePanel() && !window->printCommands());

        // paintsBeforeTheRest stays -1 until completed fires, and then records how many paints the
        // window had received; it must be above zero.
        int paints = 0, paintsBeforeTheRest = -1;
        PaintCounter counter(paints);
        window->installEventFilter(&counter);
        connect(window.get(), &MainWindow::completed, this, [&] { paintsBeforeTheRest = paints; });
        showActive();
        QTRY_VERIFY(window->isComplete());
        QVERIFY(paintsBeforeTheRest > 0);
        // After completion every image from 0 to 13 exists, along with the late controls and their
        // tooltip and accessible name.
        for (int i = 0; i < 14; ++i)
            QVERIFY2(window->image(i), qPrintable(QString::number(i)));
        for (const char* name : {"ComboPrinter", "TextMMM", "ShapeCMask(1)", "ShapeCMask(3)"})
            QVERIFY2(window->findChild<QWidget*>(QLatin1String(name)), name);
        QCOMPARE(window->image(2)->toolTip(), QStringLiteral("印刷 (Ctrl+P)"));
        QVERIFY(!window->findChild<QWidget*>(QStringLiteral("ComboPrinter"))
                     ->accessibleName()
                     .isEmpty());
        // Ctrl+S, bound with the rest, saves: here it asks for the missing address book.
        QTest::keyClick(field(0), Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(dialogs.shown.size(), 1);

        // A command before the first paint builds the rest first.
        window = std::make_unique<MainWindow>(*model, services);
        // A command on a window never shown completes it at once; the settings panel is visible
        // relative to the window, though the window itself is not shown.
        window->runCommand(Command::Settings);
        QVERIFY(window->isComplete());
        QVERIFY(window->settingsPanel()->isVisibleTo(window.get()));
    }

    // The form's drawing is rendered on another thread while the window is made: where no
    // control lies over it, the picture shows exactly the drawing.
    void thePictureShowsTheFormsDrawing() {
        // Renders the kind's SVG drawing onto white at the view's size and compares every pixel
        // not covered by a visible direct child of the view.
        WaybillView* view = window->waybill();
        const QImage shown = view->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QImage drawing(shown.size(), QImage::Format_RGB32);
        drawing.fill(Qt::white);
        {
            QSvgRenderer renderer(model->kind().formDrawing);
            QPainter onto(&drawing);
            renderer.render(&onto, QRectF(QPointF(), QSizeF(view->size())));
        }
        // free starts as the whole view and loses each visible control's rectangle.
        QRegion free(view->rect());
        for (QWidget* control : view->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (control->isVisible())
                free -= control->geometry();
        }
        int compared = 0, inked = 0;
        for (const QRect& part : free) {
            for (int y = part.top(); y <= part.bottom(); ++y) {
                for (int x = part.left(); x <= part.right(); ++x) {
                    QCOMPARE(shown.pixel(x, y), drawing.pixel(x, y));
                    ++compared;
                    inked += drawing.pixel(x, y) != qRgb(255, 255, 255);
                }
            }
        }
        // At least a quarter of the view must have been compared, and over 1000 of those pixels
        // must be non-white, so a blank picture cannot pass.
        QVERIFY(compared > view->width() * view->height() / 4);
        QVERIFY(inked > 1000);
    }

    // Closing the window emits closing exactly once and shows no dialog.
    void closingIsAnnouncedOnce() {
        int closings = 0;
        connect(window.get(), &MainWindow::closing, this, [&] { ++closings; });
        window->close();
        QCOMPARE(closings, 1);
        QVERIFY(dialogs.shown.isEmpty());
    }
};

// QTEST_MAIN makes the QApplication and runs the slots; the moc include is needed because this
// Q_OBJECT class is defined in the .cpp file.
QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
