#pragma once
#include <QList>
#include <QObject>

class QLabel;
class QWidget;

namespace vr {
class FocusFrame;
}

namespace vr::launcher {

class LauncherWindow;

// The launcher by keyboard alone: Tab and ↑/↓ go through the kinds on the window, Enter or Space
// starts the one with the focus (with Shift, Ctrl or Alt it switches the kind's format first, as
// such a click does), 1, 2 and 3 start the first, second and third kind from the top, and Tab
// goes on to the web-page and manual icons, which Enter or Space opens. The focused kind or icon
// wears a frame, and each is named for screen readers.
class LauncherKeys : public QObject {
    Q_OBJECT
public:
    explicit LauncherKeys(LauncherWindow& window);

    // The kinds as the window shows them, top to bottom.
    const QList<QLabel*>& choicesShown() const { return rows_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void nameChoices();
    bool keyPressed(QWidget* on, int key, Qt::KeyboardModifiers modifiers);
    void frameFocused();
    int choiceOf(const QWidget* widget) const;

    LauncherWindow& window_;
    QList<QLabel*> rows_;  // the kinds' icons, top to bottom
    QList<int> rowChoice_; // the choice each row starts
    QList<QLabel*> icons_; // web page, manual
    FocusFrame* frame_ = nullptr;
};

} // namespace vr::launcher
