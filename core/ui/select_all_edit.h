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

    // A red frame round a wrong value and a red line under each of the given characters (whole
    // characters, wherever they stand in the text); the tooltip says why.
    void setMarks(bool wrongValue, const QString& underlined, const QString& toolTip);
    bool marksWrongValue() const { return wrongValue_; }
    QString underlinedCharacters() const { return underlined_; }

Q_SIGNALS:
    void enterPressed();

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void underline(QPainter& painter);

    bool selectOnNextClick_ = false;
    bool wrongValue_ = false;
    QString underlined_;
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
