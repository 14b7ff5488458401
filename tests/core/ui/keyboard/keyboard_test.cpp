// The editor window as a clerk drives it with the keyboard alone: only key events reach it.
#include "cod/cod_kind.h"
#include "collect/collect_kind.h"
#include "core/model/waybill_model.h"
#include "core/ui/image_button.h"
#include "core/ui/main_window.h"
#include "core/ui/open_save_panel.h"
#include "core/ui/print_commands.h"
#include "core/ui/print_preview.h"
#include "core/ui/settings_panel.h"
#include "core/ui/waybill_view.h"
#include "core/ui/window_keys.h"
#include "platform/qt/fonts.h"
#include "platform/qt/printers.h"
#include "tests/support/editor_sandbox.h"
#include "tests/support/pdf_words.h"
#include "tests/support/scripted_dialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace vr;

namespace {

QWidget* focused() {
    return QApplication::focusWidget();
}

void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget* to = focused();
    QVERIFY2(to, "no widget has the focus");
    QTest::keyClick(to, Qt::Key(key), modifiers);
}

// Types into the widget with the focus: ASCII key by key, Japanese as the input method commits it.
void type(const QString& text) {
    QWidget* to = focused();
    QVERIFY(to);
    bool ascii = true;
    for (QChar c : text)
        ascii = ascii && c.unicode() < 0x80;
    if (ascii) {
        QTest::keyClicks(to, text);
        return;
    }
    QInputMethodEvent commit;
    commit.setCommitString(text);
    QApplication::sendEvent(to, &commit);
}

QString objectNameOf(const QWidget* widget) {
    return widget ? widget->objectName() : QStringLiteral("(none)");
}

} // namespace

class KeyboardTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> temp;
    QTemporaryDir pdfFolder;
    QTemporaryDir desktop;
    ScriptedDialogs dialogs;
    RecordingShell shell;
    std::unique_ptr<WaybillModel> model;
    std::unique_ptr<MainWindow> window;
    Folders folders;

    void open(const EditorKind& kind) {
        window.reset();
        model = std::make_unique<WaybillModel>(kind);
        model->setPrinters({builtInPdfPrinterName()}, builtInPdfPrinterName());
        temp = std::make_unique<QTemporaryDir>(); // no waybill saved by an earlier case
        QVERIFY(makeEditorFolders(*temp, kind, folders));
        WindowServices services{dialogs, shell, folders, false, pdfFolder.path()};
        services.desktopFolder = desktop.path();
        window = std::make_unique<MainWindow>(*model, services);
        window->show();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
    }
    QLineEdit* field(int i) const { return window->waybill()->field(i); }
    WindowKeys* keys() const { return window->findChild<WindowKeys*>(); }

private Q_SLOTS:
    void initTestCase() { installFontSubstitutes(); }

    void cleanup() {
        window.reset();
        model.reset();
        dialogs.shown.clear();
        dialogs.answers.clear();
        shell.opened.clear();
    }

    // Typed field after field with Enter, saved with Ctrl+S, cleared with Ctrl+N, opened again
    // with Ctrl+O from the list and printed with Ctrl+P to the PDF printer.
    void aWholeWaybillTypedSavedOpenedAndPrinted() {
        open(cod::codKind());
        QCOMPARE(focused(), field(cod::RecipientPostalCode));
        const QList<std::pair<int, QString>> typed = {
            {cod::RecipientPostalCode, QStringLiteral("1000001")},
            {cod::RecipientAddress1, QStringLiteral("東京都千代田区千代田")},
            {cod::RecipientAddress2, QStringLiteral("1-1")},
            {cod::RecipientName, QStringLiteral("山田太郎")},
            {cod::RecipientPhone, QStringLiteral("03-1234-5678")},
            {cod::SenderPostalCode, QStringLiteral("5300001")},
            {cod::SenderAddress1, QStringLiteral("大阪府大阪市北区梅田")},
            {cod::SenderAddress2, QStringLiteral("2-2")},
            {cod::SenderName, QStringLiteral("佐藤花子")},
            {cod::RemittanceAmount, QString()},
            {cod::CollectionAmount, QStringLiteral("5000")},
        };
        for (const auto& [index, text] : typed) {
            QCOMPARE(objectNameOf(focused()), objectNameOf(field(index)));
            type(text);
            press(Qt::Key_Return);
        }
        QCOMPARE(model->field(cod::RecipientName), QStringLiteral("山田太郎"));
        QCOMPARE(model->field(cod::CollectionAmount), QStringLiteral("5000"));

        // Saved under the recipient's name the panel offers.
        press(Qt::Key_S, Qt::ControlModifier);
        QVERIFY(window->openSavePanel()->isVisible());
        QCOMPARE(objectNameOf(focused()), QStringLiteral("TextMMM"));
        QCOMPARE(static_cast<QLineEdit*>(focused())->text(), QStringLiteral("山田太郎"));
        press(Qt::Key_Return);
        QVERIFY(!window->openSavePanel()->isVisible());
        QVERIFY(QFileInfo::exists(folders.dataFolder + QStringLiteral("/山田太郎.txt")) ||
                !QDir(folders.dataFolder).entryList(QDir::Files).isEmpty());

        press(Qt::Key_N, Qt::ControlModifier);
        QCOMPARE(model->field(cod::RecipientName), QString());

        // Opened from the list: Tab to it, down to the name, Enter.
        press(Qt::Key_O, Qt::ControlModifier);
        QVERIFY(window->openSavePanel()->isVisible());
        QCOMPARE(objectNameOf(focused()), QStringLiteral("TextMMM"));
        press(Qt::Key_Tab);
        QCOMPARE(objectNameOf(focused()), QStringLiteral("CommandMMM(0)"));
        press(Qt::Key_Tab);
        QCOMPARE(objectNameOf(focused()), QStringLiteral("FileMMM"));
        press(Qt::Key_Down);
        press(Qt::Key_Return);
        QVERIFY(!window->openSavePanel()->isVisible());
        QCOMPARE(model->field(cod::RecipientName), QStringLiteral("山田太郎"));
        QCOMPARE(model->field(cod::SenderAddress1), QStringLiteral("大阪府大阪市北区梅田"));
        QVERIFY2(focused() && focused()->parentWidget() == window->waybill(),
                 qPrintable(objectNameOf(focused())));

        // Printed as the print image prints, with its questions (Yes to any pre-check).
        dialogs.answers = {Dialogs::Answer::Yes, Dialogs::Answer::Yes};
        press(Qt::Key_P, Qt::ControlModifier);
        const QString pdf = window->printCommands()->lastPdf();
        QVERIFY2(!pdf.isEmpty(), "Ctrl+P printed nothing");
        const QList<test::PdfPage> pages = test::pdfWords(pdf);
        QCOMPARE(pages.size(), 1);
        QString text;
        for (const test::PdfWord& word : pages[0].words)
            text += word.text;
        QVERIFY2(text.contains(QStringLiteral("山田太郎")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("佐藤花子")), qPrintable(text));
    }

    // The open/save panel keeps Tab to itself and asks before Delete deletes from the list.
    void theListDeletesWithItsQuestion() {
        open(cod::codKind());
        QDir().mkpath(folders.dataFolder);
        press(Qt::Key_S, Qt::ControlModifier);
        type(QStringLiteral("kept"));
        press(Qt::Key_Return);
        press(Qt::Key_O, Qt::ControlModifier);
        QStringList visited;
        for (int i = 0; i < 5; ++i) {
            visited << objectNameOf(focused());
            press(Qt::Key_Tab);
        }
        QCOMPARE(visited,
                 (QStringList{"TextMMM", "CommandMMM(0)", "FileMMM", "CommandMMM(1)", "TextMMM"}));
        QStringList back;
        for (int i = 0; i < 3; ++i) {
            press(Qt::Key_Backtab);
            back << objectNameOf(focused());
        }
        QCOMPARE(back, (QStringList{"TextMMM", "CommandMMM(1)", "FileMMM"}));
        press(Qt::Key_Down);
        dialogs.answers = {Dialogs::Answer::No};
        press(Qt::Key_Delete);
        QCOMPARE(dialogs.shown.last().title, QStringLiteral("削除"));
        QCOMPARE(dialogs.shown.last().buttons, Dialogs::Buttons::YesNoDefaultNo);
        QCOMPARE(QDir(folders.dataFolder).entryList(QDir::Files).size(), 1);
        dialogs.answers = {Dialogs::Answer::Yes};
        press(Qt::Key_Delete);
        QCOMPARE(QDir(folders.dataFolder).entryList(QDir::Files).size(), 0);
    }

    // F6 takes the focus to the toolbar, ←/→ go along it round both ends, the focused image
    // wears its frame, Enter runs it and F6 goes back to the field.
    void theToolbarByF6AndArrows() {
        open(cod::codKind());
        field(cod::RecipientName)->setFocus();
        press(Qt::Key_F6);
        const QList<ImageButton*> toolbar = keys()->toolbar();
        QCOMPARE(focused(), toolbar.first());
        QCOMPARE(toolbar.first()->accessibleName(), QStringLiteral("新規"));

        QList<QWidget*> visited;
        for (int i = 0; i < toolbar.size(); ++i) {
            visited << focused();
            press(Qt::Key_Right);
        }
        QCOMPARE(focused(), toolbar.first());
        QCOMPARE(visited.size(), toolbar.size());
        for (ImageButton* image : toolbar)
            QVERIFY2(visited.contains(image), qPrintable(image->objectName()));
        press(Qt::Key_Left);
        QCOMPARE(focused(), toolbar.last());

        // The frame: dark outside, light inside, only while the image has the focus.
        const QImage framed = toolbar.last()->grab().toImage();
        QCOMPARE(QColor(framed.pixel(0, 0)), QColor(Qt::black));
        QCOMPARE(QColor(framed.pixel(framed.width() / 2, 2)), QColor(255, 255, 0));
        press(Qt::Key_F6);
        QCOMPARE(focused(), field(cod::RecipientName));
        QVERIFY(QColor(toolbar.last()->grab().toImage().pixel(0, 0)) != QColor(Qt::black));

        // Enter on 設定 opens the panel; Esc closes it and the typing goes on in the field.
        press(Qt::Key_F6);
        QCOMPARE(focused(), toolbar.last());
        QCOMPARE(toolbar.last()->accessibleName(), QStringLiteral("設定"));
        press(Qt::Key_Return);
        QVERIFY(window->settingsPanel()->isVisible());
        press(Qt::Key_Escape);
        QVERIFY(!window->settingsPanel()->isVisible());
        QCOMPARE(focused(), field(cod::RecipientName));
    }

    // Esc closes what is open and gives the focus back to the field that had it.
    void escapeClosesAndTheFieldHasTheFocusAgain_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("closed");
        QTest::newRow("open panel") << int(Qt::Key_O) << QStringLiteral("PictureMMM(0)");
        QTest::newRow("save panel") << int(Qt::Key_S) << QStringLiteral("PictureMMM(0)");
        QTest::newRow("toolbar") << int(Qt::Key_F6) << QString();
    }
    void escapeClosesAndTheFieldHasTheFocusAgain() {
        QFETCH(int, key);
        QFETCH(QString, closed);
        open(cod::codKind());
        field(cod::ItemName)->setFocus();
        press(key, key == Qt::Key_F6 ? Qt::NoModifier : Qt::ControlModifier);
        QVERIFY(focused() != field(cod::ItemName));
        if (!closed.isEmpty())
            QVERIFY(window->findChild<QWidget*>(closed)->isVisible());
        press(Qt::Key_Escape);
        if (!closed.isEmpty())
            QVERIFY(!window->findChild<QWidget*>(closed)->isVisible());
        QCOMPARE(objectNameOf(focused()), objectNameOf(field(cod::ItemName)));
    }

    // The print preview opened by its key closes with Esc, from the preview or from the editor's
    // window beside it, and the typing goes on in the field.
    void escapeClosesThePreview_data() {
        QTest::addColumn<bool>("fromPreview");
        QTest::newRow("from the preview") << true;
        QTest::newRow("from the editor") << false;
    }
    void escapeClosesThePreview() {
        QFETCH(bool, fromPreview);
        open(cod::codKind());
        field(cod::ItemName)->setFocus();
        press(Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
        QWidget* preview = window->printPreview();
        QVERIFY(preview && preview->isVisible());
        QTest::keyClick(fromPreview ? preview : focused(), Qt::Key_Escape);
        QVERIFY(!preview->isVisible());
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        QCOMPARE(objectNameOf(focused()), objectNameOf(field(cod::ItemName)));
    }

    // The text export's and the manual's keys run what their images run, also from a field that
    // would take Ctrl+E as the end of its line.
    void theCommandKeysRunTheImagesCommands() {
        open(cod::codKind());
        field(cod::RecipientName)->setFocus();
        type(QStringLiteral("山田太郎"));
        dialogs.answers = {Dialogs::Answer::Yes}; // its question: write the file
        press(Qt::Key_E, Qt::ControlModifier);
        QCOMPARE(QDir(desktop.path()).entryList(QDir::Files).size(), 1);
        QCOMPARE(field(cod::RecipientName)->text(), QStringLiteral("山田太郎"));

        const qsizetype before = shell.opened.size() + dialogs.shown.size();
        press(Qt::Key_F1);
        QCOMPARE(shell.opened.size() + dialogs.shown.size(), before + 1);

        press(Qt::Key_N, Qt::ControlModifier);
        QCOMPARE(model->field(cod::RecipientName), QString());
    }

    // A chosen group button is left empty by Delete or Backspace where a double-click empties
    // it; a group the double-click cannot empty keeps its choice.
    void deleteClearsAChosenGroupButton_data() {
        QTest::addColumn<bool>("collect");
        QTest::addColumn<int>("group");
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("cleared");
        QTest::newRow("time band, Delete")
            << false << int(cod::Option2) << int(Qt::Key_Delete) << true;
        QTest::newRow("size, Backspace")
            << false << int(cod::Option5) << int(Qt::Key_Backspace) << true;
        QTest::newRow("freight-collect size stays")
            << true << int(collect::Option5) << int(Qt::Key_Delete) << false;
    }
    void deleteClearsAChosenGroupButton() {
        QFETCH(bool, collect);
        QFETCH(int, group);
        QFETCH(int, key);
        QFETCH(bool, cleared);
        open(collect ? collect::collectKind() : cod::codKind());
        QAbstractButton* button = window->waybill()->optionButton(group, 2);
        button->setFocus(Qt::TabFocusReason);
        press(Qt::Key_Space);
        QVERIFY(model->isOptionSelected(group, 2));
        press(key);
        QCOMPARE(model->isOptionSelected(group, 2), !cleared);
        QCOMPARE(button->isChecked(), !cleared);
    }

    // ⇔ takes the focus by Tab like a button, and Space swaps the blocks.
    void theSwapButtonByTabAndSpace() {
        open(cod::codKind());
        model->setField(cod::RecipientName, QStringLiteral("山田太郎"));
        QPushButton* swap = window->waybill()->swapButton();
        for (int i = 0; i < 200 && focused() != swap; ++i)
            press(Qt::Key_Tab);
        QCOMPARE(focused(), swap);
        QCOMPARE(swap->accessibleName(), QStringLiteral("お届け先とご依頼主を入れ替え"));
        press(Qt::Key_Space);
        QCOMPARE(model->field(cod::SenderName), QStringLiteral("山田太郎"));
        QCOMPARE(model->field(cod::RecipientName), QString());
    }
};

QTEST_MAIN(KeyboardTest)
#include "keyboard_test.moc"
