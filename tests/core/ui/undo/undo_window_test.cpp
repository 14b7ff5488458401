// Undo in the editor window: Ctrl+Z after 新規 brings the waybill back into the fields, also with
// the focus in a field, Ctrl+Shift+Z and Ctrl+Y do it again, and typing is taken back per field.
#include "cod/cod_kind.h"
#include "collect/collect_kind.h"
#include "core/files/settings_reader.h"
#include "core/model/waybill_model.h"
#include "core/ui/main_window.h"
#include "core/ui/select_all_edit.h"
#include "core/ui/waybill_view.h"
#include "ordinary/ordinary_kind.h"
#include "platform/qt/fonts.h"
#include "tests/support/scripted_dialogs.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace vr;

// Each test opens a real MainWindow over a WaybillModel filled from a sample file, then drives it
// with key clicks sent to whichever widget has the focus, just as a keyboard would.
class UndoWindowTest : public QObject {
    Q_OBJECT

    struct Editor {
        // The model is declared before the window, so the window is destroyed first and never
        // outlives the model it was built on.
        std::unique_ptr<WaybillModel> model;
        std::unique_ptr<MainWindow> window;
    };
    // These live as long as the test object, so every window opened by open() is handed the same
    // dialogs, shell and PDF folder.
    ScriptedDialogs dialogs;
    RecordingShell shell;
    QTemporaryDir pdfs;

    Editor open(const EditorKind& kind, const char* sample) {
        Editor e;
        e.model = std::make_unique<WaybillModel>(kind);
        e.window = std::make_unique<MainWindow>(
            *e.model, WindowServices{dialogs, shell, Folders{}, false, pdfs.path()});
        readSettingsFile(*e.model,
                         QStringLiteral(VR_SOURCE_DIR "/resources/samples/") +
                             QString::fromLatin1(sample),
                         *kind.settingsLayout, StoredFile::SavedWaybill, false);
        // Reading the sample would otherwise be an undo step, and the first Ctrl+Z of a test could
        // take the sample away instead of what the test did.
        e.model->clearHistory();
        e.window->show();
        e.window->activateWindow();
        // A window that is not exposed only gives a warning; the test goes on and fails later if
        // the keys do not arrive.
        if (!QTest::qWaitForWindowExposed(e.window.get()))
            qWarning("window not exposed");
        return e;
    }

    // Reads the window's field widgets rather than the model, one text per model field index, so
    // the comparisons check what is on screen.
    static QStringList shownFields(const Editor& e) {
        QStringList texts;
        for (int i = 0; i < e.model->fieldCount(); ++i)
            texts << e.window->waybill()->field(i)->text();
        return texts;
    }

    // QVERIFY here returns only from this helper when nothing has the focus; the failure is still
    // recorded for the test.
    static void press(int key, Qt::KeyboardModifiers modifiers) {
        QWidget* target = QApplication::focusWidget();
        QVERIFY(target);
        QTest::keyClick(target, Qt::Key(key), modifiers);
    }

private Q_SLOTS:
    // Runs once, before any test slot.
    void initTestCase() { installFontSubstitutes(); }

    void ctrlZAfterNewBringsTheWaybillBackInEveryKind() {
        const QList<std::pair<const EditorKind*, const char*>> kinds = {
            {&cod::codKind(), "cod-sample.txt"},
            {&ordinary::ordinaryKind(), "ordinary-sample.txt"},
            {&collect::collectKind(), "collect-sample.txt"}};
        for (const auto& [kind, sample] : kinds) {
            const Editor e = open(*kind, sample);
            const QStringList before = shownFields(e);
            e.window->runCommand(Command::New);
            const QStringList after = shownFields(e);
            // The kind's caption is printed when New left the fields as they were.
            QVERIFY2(after != before, qPrintable(kind->caption));
            // The focus is in a field, whose own undo would take these keys.
            QVERIFY(qobject_cast<SelectAllEdit*>(QApplication::focusWidget()));

            // Ctrl+Z brings back the loaded fields, and Ctrl+Shift+Z brings back the emptied ones;
            // Ctrl+Z followed by Ctrl+Y must also end on the emptied fields, so Ctrl+Y redoes as
            // well.
            press(Qt::Key_Z, Qt::ControlModifier);
            QCOMPARE(shownFields(e), before);
            press(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
            QCOMPARE(shownFields(e), after);
            press(Qt::Key_Z, Qt::ControlModifier);
            press(Qt::Key_Y, Qt::ControlModifier);
            QCOMPARE(shownFields(e), after);
        }
    }

    void typingIsTakenBackPerFieldAndTheFieldKeepsItsOwnUndo() {
        const Editor e = open(ordinary::ordinaryKind(), "ordinary-sample.txt");
        const int name = e.model->kind().roles.recipient.name;
        const int phone = e.model->kind().roles.recipient.phone;
        SelectAllEdit* nameBox = e.window->waybill()->field(name);
        const QString oldName = nameBox->text();
        nameBox->setFocus();
        // With all the text selected, typing "abc" replaces the whole name.
        nameBox->selectAll();
        QTest::keyClicks(nameBox, QStringLiteral("abc"));
        QVERIFY(nameBox->isUndoAvailable()); // the field's menu still offers 元に戻す
        SelectAllEdit* phoneBox = e.window->waybill()->field(phone);
        phoneBox->setFocus();
        QTest::keyClicks(phoneBox, QStringLiteral("9"));
        const QString typedPhone = phoneBox->text();

        // The focus is now in the phone box, so the first Ctrl+Z takes back only the "9" and
        // leaves the name as typed.
        press(Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(phoneBox->text() != typedPhone);
        QCOMPARE(nameBox->text(), QStringLiteral("abc"));
        // The second Ctrl+Z goes back to the name field; the model is checked as well, so the undo
        // has to reach it and not stop at the widget.
        press(Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(nameBox->text(), oldName);
        QCOMPARE(e.model->field(name), oldName);
    }
};

// Creates the QApplication and runs every private slot in order.
QTEST_MAIN(UndoWindowTest)
#include "undo_window_test.moc"
