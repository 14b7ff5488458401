/*
 * Keeps the undo list as plain data. open, note and close record one step, with nesting counted by
 * depth_. Before storing, close merges further typing into one field with the step before it.
 */
#include "core/model/undo_history.h"

#include <algorithm>

namespace vr {

void UndoHistory::merge(QList<WaybillChange>& into, const WaybillChange& change) {
    for (WaybillChange& known : into) {
        if (known.sameItem(change)) {
            known.after = change.after;
            return;
        }
    }
    into.append(change);
}

void UndoHistory::open(const QString& name, int typedField) {
    if (depth_++ > 0)
        return;
    open_ = UndoStep{name, typedField, {}};
}

void UndoHistory::note(const WaybillChange& change) {
    if (depth_ > 0)
        merge(open_.changes, change);
}

bool UndoHistory::close() {
    if (depth_ == 0 || --depth_ > 0)
        return false;
    UndoStep step = std::move(open_);
    open_ = UndoStep{};
    // Typing goes on only at the end of the list (nothing left to redo), with typingGoesOn_ still
    // set and the last step typed into the same field.
    const bool typingOn = step.typedField >= 0 && typingGoesOn_ && done_ > 0 &&
                          done_ == steps_.size() && steps_[done_ - 1].typedField == step.typedField;
    if (typingOn) {
        UndoStep& last = steps_[done_ - 1];
        for (const WaybillChange& change : step.changes)
            merge(last.changes, change);
        step = std::move(last);
        steps_.removeLast();
        --done_;
    }
    // A value typed and typed back, or an action that found nothing to change, is no step.
    step.changes.removeIf([](const WaybillChange& c) { return c.before == c.after; });
    // Example: typing "a" into an empty field and deleting it merges to before "" and after "".
    // That change is dropped, and the earlier step is already removed, so true is returned.
    if (step.changes.isEmpty()) {
        typingGoesOn_ = typingOn;
        return typingOn;
    }
    // A new step discards the steps taken back; beyond stepLimit, the oldest one is dropped.
    steps_.resize(done_);
    steps_.append(std::move(step));
    if (steps_.size() > stepLimit)
        steps_.removeFirst();
    done_ = int(steps_.size());
    typingGoesOn_ = steps_.last().typedField >= 0;
    return true;
}

const UndoStep* UndoHistory::stepToUndo() const {
    return done_ > 0 ? &steps_[done_ - 1] : nullptr;
}

const UndoStep* UndoHistory::stepToRedo() const {
    return done_ < steps_.size() ? &steps_[done_] : nullptr;
}

void UndoHistory::undone() {
    done_ = std::max(0, done_ - 1);
    typingGoesOn_ = false;
}

void UndoHistory::redone() {
    done_ = std::min(int(steps_.size()), done_ + 1);
    typingGoesOn_ = false;
}

void UndoHistory::clear() {
    steps_.clear();
    done_ = 0;
    typingGoesOn_ = false;
}

} // namespace vr
