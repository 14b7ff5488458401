#pragma once
#include "platform/widgets/dialogs.h"
#include "platform/widgets/shell.h"

#include <QList>
#include <QStringList>

// Dialogs that record every question and give the answers queued by the test.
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
    QList<std::optional<QString>> inputs;

    Answer message(const QString& title, const QString& text, Icon icon, Buttons buttons) override {
        shown.append({title, text, icon, buttons});
        if (!answers.isEmpty())
            return answers.takeFirst();
        return buttons == Buttons::YesNo || buttons == Buttons::YesNoDefaultNo ? Answer::No
                                                                               : Answer::Ok;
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
