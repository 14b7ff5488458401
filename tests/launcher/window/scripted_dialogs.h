#pragma once
#include "platform/widgets/dialogs.h"

#include <QList>
#include <QString>

#include <functional>

namespace vr::launcher::testing {

// Message boxes answered by the test: each one is written down, and onMessage lets the test
// look at the window and the files while the box would be open.
class ScriptedDialogs final : public Dialogs {
public:
    struct Shown {
        QString title;
        QString text;
        Icon icon;
        Buttons buttons;
    };

    Answer message(const QString& title, const QString& text, Icon icon, Buttons buttons) override {
        shown << Shown{title, text, icon, buttons};
        if (onMessage)
            onMessage(text);
        return Answer::Ok;
    }
    std::optional<QString> input(const QString&, const QString&, const QString&) override {
        return std::nullopt;
    }

    QStringList texts() const {
        QStringList result;
        for (const Shown& s : shown)
            result << s.text;
        return result;
    }

    QList<Shown> shown;
    std::function<void(const QString&)> onMessage;
};

} // namespace vr::launcher::testing
