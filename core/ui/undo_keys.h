#pragma once
#include <QObject>

class QWidget;

namespace vr {

class WaybillModel;
class WaybillView;

// Undo and redo of the waybill from the keyboard, wherever the focus is in the window: Ctrl+Z
// takes the last step back, Ctrl+Shift+Z and Ctrl+Y do it again. In a field these keys are the
// waybill's rather than the field's own, so that one key takes back a whole 新規 or 開く; typing
// inside the field is still taken back letter by letter through the field's menu (元に戻す).
class UndoKeys : public QObject {
    Q_OBJECT
public:
    UndoKeys(WaybillModel& model, WaybillView& view, QWidget& window);

    // The keys and what they do, as the window's shortcuts hold them.
    static bool isUndoKey(int keyWithModifiers);
    static bool isRedoKey(int keyWithModifiers);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    WaybillModel& model_;
};

} // namespace vr
