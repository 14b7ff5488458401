#pragma once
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
    void setTypingLimit(int characters);

Q_SIGNALS:
    void enterPressed();

protected:
    void focusInEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool selectOnNextClick_ = false;
};

class TypingLimit : public QValidator {
    Q_OBJECT
public:
    TypingLimit(int characters, QObject* parent) : QValidator(parent), limit_(characters) {}
    State validate(QString& input, int&) const override {
        return input.size() > limit_ ? Invalid : Acceptable;
    }

private:
    int limit_;
};

} // namespace vr
