#pragma once
#include <QList>
#include <QString>

namespace vr {

// One value of the waybill that an action changed: what it held before and after. Option groups
// keep the selected button as its number ("-1": none), check boxes "0" or "1".
struct WaybillChange {
    enum class Item { Field, Option, Check, Setting };
    Item item = Item::Field;
    int index = 0; // the field, the group or the setting
    int box = 0;   // the box of a check group
    QString before;
    QString after;

    bool sameItem(const WaybillChange& other) const {
        return item == other.item && index == other.index && box == other.box;
    }
};

// What one action did to the waybill, taken back and done again as a whole.
struct UndoStep {
    QString name;        // "新規", "開く", ... or the typed field's name
    int typedField = -1; // a step of typing into this field; -1: an action
    QList<WaybillChange> changes;
};

// The waybill's history of actions: a list of steps and the place between the steps done and
// the steps taken back. Steps are recorded while open, nested opens join the outermost one, and
// typing into the same field, one change after another, grows one step. Plain data: the model
// applies the steps, so the history runs without a window and writes nothing anywhere.
//
// Qt's QUndoStack lives in QtGui, which the model does not link; a step here is a list of
// changed values, which is all the model needs of a command.
class UndoHistory {
public:
    // The steps kept; the oldest go first. A waybill has some sixty values, so a step is small.
    static constexpr int stepLimit = 100;

    // Opens a step unless one is open already; every change noted until the matching close goes
    // into the outermost step.
    void open(const QString& name, int typedField = -1);
    // Closes one level; the outermost close keeps the step when anything changed in the end.
    // Returns true when the steps to undo or redo changed.
    bool close();
    bool isOpen() const { return depth_ > 0; }

    // A change inside the open step. A value changed twice keeps its first before and last
    // after.
    void note(const WaybillChange& change);

    // The next typing goes into a step of its own, even in the same field.
    void endTyping() { typingGoesOn_ = false; }

    const UndoStep* stepToUndo() const;
    const UndoStep* stepToRedo() const;
    // The model has applied the step: the place moves past it.
    void undone();
    void redone();

    void clear();
    int stepCount() const { return int(steps_.size()); }

private:
    static void merge(QList<WaybillChange>& into, const WaybillChange& change);

    QList<UndoStep> steps_;
    int done_ = 0; // steps_[0 .. done_) are done; the rest were taken back
    int depth_ = 0;
    UndoStep open_;
    bool typingGoesOn_ = false;
};

} // namespace vr
