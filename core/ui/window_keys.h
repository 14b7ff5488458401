#pragma once
#include "core/kind/command.h"

#include <QKeySequence>
#include <QList>
#include <QObject>
#include <QPointer>

class QKeyEvent;
class QWidget;

namespace vr {

class ImageButton;
class MainWindow;

// The key that runs a command as its image does; empty for a command that has none.
QKeySequence commandKey(Command command);

// The editor window by keyboard alone: the commands' keys (Ctrl+N 新規, Ctrl+O 開く, Ctrl+S 保存,
// Ctrl+P 印刷, Ctrl+E テキスト出力, F1 説明書) shown in the images' tooltips; F6 between the
// waybill and the toolbar, ←/→ along the toolbar; Esc closes the open panel or list and the
// typing goes on in the field that had the focus. In the open/save panel Tab goes round the name
// box, its button, the list and 削除; in the list Enter opens and Delete deletes.
class WindowKeys : public QObject {
    Q_OBJECT
public:
    explicit WindowKeys(MainWindow& window);

    // The toolbar's images from left to right, as ←/→ go through them.
    const QList<ImageButton*>& toolbar() const { return toolbar_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void bindCommands();
    void keyOpenSavePanel();
    bool openSaveKey(QWidget* control, const QKeyEvent* key);
    void toggleToolbar();
    void moveInToolbar(ImageButton* from, int step);
    void closeWhatIsOpen();
    void focusBackFromToolbar();
    bool inToolbar(const QWidget* widget) const;

    MainWindow& window_;
    QList<ImageButton*> toolbar_;
    QPointer<QWidget> before_;      // where the focus was when F6 took it to the toolbar
    QPointer<ImageButton> current_; // the image the toolbar was left on
    QList<QWidget*> openSaveOrder_; // Tab goes round these while the open/save panel is open
};

} // namespace vr
