#pragma once
#include "core/kind/editor_kind.h"

#include <QLineEdit>
#include <QValidator>

namespace vr {

// A single-line box whose whole text is selected when it takes the focus, so typing replaces
// it, and which tells when Enter is pressed in it.
class SelectAllEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit SelectAllEdit(QWidget* parent = nullptr);

    // Limits what the user can type without limiting what the program puts in (a plain
    // maxLength would cut program values too).
    void setTypingLimit(int characters, LimitCounts counts = LimitCounts::Characters);

Q_SIGNALS:
    void enterPressed();

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool selectOnNextClick_ = false;
};

class TypingLimit : public QValidator {
    Q_OBJECT
public:
    TypingLimit(int characters, LimitCounts counts, QObject* parent)
        : QValidator(parent), limit_(characters), counts_(counts) {}
    State validate(QString& input, int&) const override {
        return counted(input) > limit_ ? Invalid : Acceptable;
    }

private:
    qsizetype counted(const QString& input) const;

    int limit_;
    LimitCounts counts_;
};

} // namespace vr
