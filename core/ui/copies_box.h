#pragma once
#include "core/ui/select_all_edit.h"

namespace vr {

// The copies box 印刷枚数 (`TextM`). Enter in it prints, so what it holds must always give way to
// what is typed next: its whole text is selected on every focus it gets, on the first click after
// that focus (the click would otherwise place the caret, and "3" with a typed "2" would become 32
// copies), and whenever a print writes the copies back while the box has the focus.
class CopiesBox : public SelectAllEdit {
    Q_OBJECT
public:
    explicit CopiesBox(QWidget* parent = nullptr);

    // The copies as the model holds them, put into the box without losing the whole-text
    // selection the box keeps while it has the focus.
    void showCopies(const QString& copies);

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool selectOnClick_ = false; // the next click selects instead of placing the caret
    bool holdSelection_ = false; // the button of that click is still down: no drag selection
};

} // namespace vr
