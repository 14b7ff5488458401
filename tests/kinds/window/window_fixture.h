#pragma once
// An editor window of one kind over a temporary folder, as the window suites drive it: the
// window and its model, the scripted dialogs and shell it speaks through, and the ways a user
// reaches its parts (a field, a button, a toolbar image, the open/save panel).
#include "core/kind/editor_kind.h"
#include "core/model/waybill_model.h"
#include "core/ui/image_button.h"
#include "core/ui/main_window.h"
#include "tests/support/editor_sandbox.h"
#include "tests/support/scripted_dialogs.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace vr::test {

class KindWindowFixture {
protected:
    std::unique_ptr<QTemporaryDir> temp;
    Folders folders;
    std::unique_ptr<WaybillModel> model;
    std::unique_ptr<MainWindow> window;
    ScriptedDialogs dialogs;
    RecordingShell shell;

    // A fresh model and window of the kind, as an editor has them before its start-up restore.
    void openWindowOf(const EditorKind& kind, bool optionOff = false) {
        window.reset();
        model = std::make_unique<WaybillModel>(kind);
        model->setPrinters({QStringLiteral("P")}, QStringLiteral("P"));
        window = std::make_unique<MainWindow>(
            *model, WindowServices{dialogs, shell, folders, optionOff, temp->path()});
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }

    // A new temporary folder with the kind's editor folders, and a fresh window over it.
    void openInNewFolders(const EditorKind& kind) {
        temp = std::make_unique<QTemporaryDir>();
        QVERIFY(temp->isValid());
        QVERIFY(makeEditorFolders(*temp, kind, folders));
        openWindowOf(kind);
    }
    // What a case made, gone, so that the next one starts afresh.
    void closeAndForget() {
        window.reset();
        model.reset();
        temp.reset();
        dialogs.shown.clear();
        dialogs.answers.clear();
    }

    QLineEdit* field(int i) {
        return window->findChild<QLineEdit*>(QStringLiteral("Text1(%1)").arg(i));
    }
    QAbstractButton* button(const QString& name) {
        return window->findChild<QAbstractButton*>(name);
    }
    void release(int image) {
        ImageButton* img = window->image(image);
        QVERIFY2(img, qPrintable(QString::number(image)));
        QTest::mouseRelease(img, Qt::LeftButton, {}, img->rect().center());
    }
    // The open/save panel of the toolbar, driven as a user does: the image, a name, Enter.
    void throughThePanel(int image, const QString& name) {
        release(image);
        auto* box = window->findChild<QLineEdit*>(QStringLiteral("TextMMM"));
        QVERIFY(box && box->isVisible());
        box->setText(name);
        QTest::keyClick(box, Qt::Key_Return);
        QVERIFY(!box->isVisible());
        QVERIFY(dialogs.shown.isEmpty());
    }
};

} // namespace vr::test
