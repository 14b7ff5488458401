#pragma once
#include <QString>

#include <optional>

class QWidget;

namespace vr {

// The message boxes and the input box the editors show. Everything the user is asked or told
// goes through here, so that tests can read the question and give the answer.
class Dialogs {
public:
    enum class Icon { None, Information, Warning, Critical, Question };
    // YesNoDefaultNo: a question whose careless Enter must not go ahead (No is the default button).
    enum class Buttons { Ok, YesNo, YesNoDefaultNo, OkCancel };
    enum class Answer { Ok, Yes, No, Cancel };

    // The words on the buttons, the same on every machine; progress boxes of the editors use
    // the cancel text too.
    static QString okText();
    static QString cancelText();

    virtual ~Dialogs() = default;
    virtual Answer message(const QString& title, const QString& text, Icon icon,
                           Buttons buttons) = 0;
    // The input box: nullopt when the user cancels.
    virtual std::optional<QString> input(const QString& title, const QString& prompt,
                                         const QString& initial) = 0;
};

// Real message boxes, owned by the given window.
class QtDialogs final : public Dialogs {
public:
    explicit QtDialogs(QWidget* owner = nullptr) : owner_(owner) {}
    void setOwner(QWidget* owner) { owner_ = owner; }
    Answer message(const QString& title, const QString& text, Icon icon, Buttons buttons) override;
    std::optional<QString> input(const QString& title, const QString& prompt,
                                 const QString& initial) override;

private:
    QWidget* owner_;
};

} // namespace vr
