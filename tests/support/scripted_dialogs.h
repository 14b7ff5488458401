#pragma once
#include "platform/widgets/dialogs.h"
#include "platform/widgets/shell.h"

#include <QList>
#include <QStringList>

#include <functional>
#include <optional>

// Dialogs that record every question and give the answers queued by the test. With none queued,
// a question takes the standing answer when the test set one, and otherwise No (Ok for a box
// without Yes and No). onMessage lets the test look at the window and the files while the box
// would be open.
class ScriptedDialogs : public vr::Dialogs {
public:
    struct Shown {
        QString title;
        QString text;
        Icon icon;
        Buttons buttons;
    };
    QList<Shown> shown;
    QList<Answer> answers;
    std::optional<Answer> answer;
    QList<std::optional<QString>> inputs;
    std::function<void(const QString&)> onMessage;

    Answer message(const QString& title, const QString& text, Icon icon, Buttons buttons) override {
        shown.append({title, text, icon, buttons});
        if (onMessage)
            onMessage(text);
        if (!answers.isEmpty())
            return answers.takeFirst();
        if (answer)
            return *answer;
        return buttons == Buttons::YesNo || buttons == Buttons::YesNoDefaultNo ? Answer::No
                                                                               : Answer::Ok;
    }

    // The texts of every box shown so far, in order.
    QStringList texts() const {
        QStringList result;
        for (const Shown& s : shown)
            result << s.text;
        return result;
    }
    std::optional<QString> input(const QString& title, const QString& prompt,
                                 const QString& initial) override {
        shown.append({title, prompt, Icon::None, Buttons::OkCancel});
        if (!inputs.isEmpty())
            return inputs.takeFirst();
        return initial;
    }
};

// A shell that records what it was asked to open or start.
class RecordingShell : public vr::Shell {
public:
    QList<QUrl> opened;
    QList<QStringList> started;
    bool openUrl(const QUrl& url) override {
        opened.append(url);
        return true;
    }
    bool startProgram(const QString& program, const QStringList& arguments) override {
        started.append(QStringList{program} + arguments);
        return true;
    }
};
