/*
 * Makes window-wide shortcuts that send undo and redo to the model. It also filters each field's
 * ShortcutOverride, so the line edit does not claim those keys for its own undo and the window's
 * QShortcut fires instead.
 */
#include "core/ui/undo_keys.h"

#include "core/model/waybill_model.h"
#include "core/ui/select_all_edit.h"
#include "core/ui/waybill_view.h"

#include <QKeyEvent>
#include <QShortcut>
#include <QWidget>

namespace vr {

namespace {

int combined(const QKeyEvent& event) {
    return int(event.keyCombination().toCombined());
}

} // namespace

bool UndoKeys::isUndoKey(int key) {
    return key == (Qt::CTRL | Qt::Key_Z).toCombined();
}

bool UndoKeys::isRedoKey(int key) {
    return key == (Qt::CTRL | Qt::SHIFT | Qt::Key_Z).toCombined() ||
           key == (Qt::CTRL | Qt::Key_Y).toCombined();
}

UndoKeys::UndoKeys(WaybillModel& model, WaybillView& view, QWidget& window)
    : QObject(&window), model_(model) {
    auto* undo = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z), &window);
    connect(undo, &QShortcut::activated, this, [this] { model_.undo(); });
    for (const QKeySequence& keys :
         {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)}) {
        auto* redo = new QShortcut(keys, &window);
        connect(redo, &QShortcut::activated, this, [this] { model_.redo(); });
    }
    // A field would take these keys for its own undo; it leaves them to the window's.
    for (int i = 0; i < model.fieldCount(); ++i) {
        // Indices for which the view has no widget are skipped.
        if (SelectAllEdit* field = view.field(i))
            field->installEventFilter(this);
    }
}

bool UndoKeys::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride) {
        const int key = combined(*static_cast<QKeyEvent*>(event));
        if (isUndoKey(key) || isRedoKey(key)) {
            // The override is ignored and the event consumed, so the field does not take the key
            // and it goes on to the window's shortcut.
            event->ignore();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace vr
