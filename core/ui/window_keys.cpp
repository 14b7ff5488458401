#include "core/ui/window_keys.h"

#include "core/ui/image_button.h"
#include "core/ui/main_window.h"
#include "core/ui/open_save_panel.h"
#include "core/ui/print_preview.h"
#include "core/ui/settings_panel.h"
#include "core/ui/waybill_view.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QShortcut>

#include <algorithm>

namespace vr {

namespace {

struct CommandKey {
    Command command;
    QKeyCombination key;
};

// The keys a clerk knows from other programs. Ctrl+Shift+P (the preview) and F9 with Shift (the
// postal result) are the window's already; Ctrl+Z and Ctrl+Y belong to the fields' undo.
constexpr CommandKey commandKeys[] = {
    {Command::New, Qt::CTRL | Qt::Key_N},        {Command::Open, Qt::CTRL | Qt::Key_O},
    {Command::Save, Qt::CTRL | Qt::Key_S},       {Command::Print, Qt::CTRL | Qt::Key_P},
    {Command::ExportText, Qt::CTRL | Qt::Key_E}, {Command::Manual, QKeyCombination(Qt::Key_F1)},
};

bool isCommandKey(const QKeyEvent* event) {
    const QKeyCombination pressed = event->keyCombination();
    return std::any_of(std::begin(commandKeys), std::end(commandKeys),
                       [&](const CommandKey& bound) { return bound.key == pressed; });
}

bool canTakeFocus(const QWidget* widget) {
    return widget && widget->isVisible() && widget->isEnabled();
}

} // namespace

QKeySequence commandKey(Command command) {
    for (const CommandKey& bound : commandKeys) {
        if (bound.command == command)
            return QKeySequence(bound.key);
    }
    return {};
}

WindowKeys::WindowKeys(MainWindow& window) : QObject(&window), window_(window) {
    setObjectName(QStringLiteral("WindowKeys"));
    const EditorKind& kind = window.model().kind();
    for (const ImageSpec& def : kind.images) {
        if (def.container != Container::MainWindow)
            continue;
        if (ImageButton* image = window.image(def.index)) {
            toolbar_.append(image);
            image->installEventFilter(this);
        }
    }
    std::stable_sort(toolbar_.begin(), toolbar_.end(),
                     [](const ImageButton* a, const ImageButton* b) { return a->x() < b->x(); });
    bindCommands();
    keyOpenSavePanel();

    auto* f6 = new QShortcut(QKeySequence(Qt::Key_F6), &window);
    connect(f6, &QShortcut::activated, this, &WindowKeys::toggleToolbar);
    auto* shiftF6 = new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F6), &window);
    connect(shiftF6, &QShortcut::activated, this, &WindowKeys::toggleToolbar);
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), &window);
    connect(escape, &QShortcut::activated, this, &WindowKeys::closeWhatIsOpen);
}

void WindowKeys::bindCommands() {
    for (const CommandKey& bound : commandKeys) {
        auto* action = new QAction(&window_);
        action->setShortcut(QKeySequence(bound.key));
        action->setShortcutContext(Qt::WindowShortcut);
        connect(action, &QAction::triggered, this,
                [this, command = bound.command] { window_.runCommand(command); });
        window_.addAction(action);
    }
    // The tooltip tells the key beside what the image does.
    for (const ImageSpec& def : window_.model().kind().images) {
        const QKeySequence key = commandKey(def.command);
        ImageButton* image = window_.image(def.index);
        if (!image || key.isEmpty())
            continue;
        image->setToolTip(
            QStringLiteral("%1 (%2)").arg(def.tooltip, key.toString(QKeySequence::NativeText)));
    }
    // A text box would take Ctrl+E as the end of its line; in this window the key is the text
    // export's, and End still moves to the line's end.
    for (QLineEdit* edit : window_.findChildren<QLineEdit*>())
        edit->installEventFilter(this);
}

void WindowKeys::keyOpenSavePanel() {
    OpenSavePanel* panel = window_.openSavePanel();
    for (const char* name : {"TextMMM", "CommandMMM(0)", "FileMMM", "CommandMMM(1)"}) {
        if (auto* control = panel->findChild<QWidget*>(QString::fromLatin1(name))) {
            control->setFocusPolicy(Qt::StrongFocus);
            control->installEventFilter(this);
            openSaveOrder_.append(control);
        }
    }
    if (auto* list = panel->findChild<QListWidget*>(QStringLiteral("FileMMM"))) {
        auto* name = panel->findChild<QLineEdit*>(QStringLiteral("TextMMM"));
        // Going down the list by key shows each name in the box, which the button opens or saves.
        connect(list, &QListWidget::currentTextChanged, this, [list, name](const QString& text) {
            if (name && list->hasFocus() && !text.isEmpty())
                name->setText(text);
        });
    }
}

bool WindowKeys::openSaveKey(QWidget* control, const QKeyEvent* key) {
    const int at = int(openSaveOrder_.indexOf(control));
    if (at < 0)
        return false;
    if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
        // Round the panel only: the waybill under it is not what is being named.
        const int step = key->key() == Qt::Key_Backtab ? -1 : 1;
        const int count = int(openSaveOrder_.size());
        for (int tries = 1, next = at; tries < count; ++tries) {
            next = (next + step + count) % count;
            if (canTakeFocus(openSaveOrder_[next])) {
                openSaveOrder_[next]->setFocus(key->key() == Qt::Key_Tab ? Qt::TabFocusReason
                                                                         : Qt::BacktabFocusReason);
                break;
            }
        }
        return true;
    }
    auto* list = qobject_cast<QListWidget*>(control);
    if (!list || !list->currentItem() || key->modifiers() != Qt::NoModifier)
        return false;
    const char* button = nullptr;
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
        button = "CommandMMM(0)";
    else if (key->key() == Qt::Key_Delete)
        button = "CommandMMM(1)"; // which asks before it deletes
    if (!button)
        return false;
    if (auto* name = window_.openSavePanel()->findChild<QLineEdit*>(QStringLiteral("TextMMM")))
        name->setText(list->currentItem()->text());
    if (auto* push =
            window_.openSavePanel()->findChild<QAbstractButton*>(QString::fromLatin1(button)))
        push->click();
    return true;
}

bool WindowKeys::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride && qobject_cast<QLineEdit*>(watched)) {
        // Left unaccepted, the key goes to the window's command instead of the box.
        return isCommandKey(static_cast<QKeyEvent*>(event));
    }
    if (event->type() == QEvent::KeyPress) {
        auto* image = qobject_cast<ImageButton*>(watched);
        const auto* key = static_cast<QKeyEvent*>(event);
        if (watched->isWidgetType() && openSaveKey(static_cast<QWidget*>(watched), key))
            return true;
        if (image && toolbar_.contains(image) && key->modifiers() == Qt::NoModifier) {
            switch (key->key()) {
            case Qt::Key_Left:
                moveInToolbar(image, -1);
                return true;
            case Qt::Key_Right:
                moveInToolbar(image, 1);
                return true;
            case Qt::Key_Home:
                moveInToolbar(toolbar_.first(), 0);
                return true;
            case Qt::Key_End:
                moveInToolbar(toolbar_.last(), 0);
                return true;
            default:
                break;
            }
        }
    }
    if (event->type() == QEvent::FocusIn) {
        if (auto* image = qobject_cast<ImageButton*>(watched); image && toolbar_.contains(image))
            current_ = image;
    }
    return QObject::eventFilter(watched, event);
}

bool WindowKeys::inToolbar(const QWidget* widget) const {
    return widget && toolbar_.contains(qobject_cast<const ImageButton*>(widget));
}

void WindowKeys::toggleToolbar() {
    QWidget* focused = QApplication::focusWidget();
    if (inToolbar(focused)) {
        focusBackFromToolbar();
        return;
    }
    if (toolbar_.isEmpty())
        return;
    before_ = focused;
    ImageButton* to = canTakeFocus(current_) ? current_.data() : toolbar_.first();
    to->setFocus(Qt::ShortcutFocusReason);
}

void WindowKeys::moveInToolbar(ImageButton* from, int step) {
    const qsizetype count = toolbar_.size();
    qsizetype at = toolbar_.indexOf(from);
    // Wraps round at either end, passing over an image that cannot take the focus.
    for (qsizetype tries = 0; at >= 0 && tries < count; ++tries) {
        at = (at + step + count) % count;
        if (canTakeFocus(toolbar_[at])) {
            toolbar_[at]->setFocus(Qt::TabFocusReason);
            return;
        }
        if (step == 0)
            step = 1;
    }
}

void WindowKeys::focusBackFromToolbar() {
    if (canTakeFocus(before_) && before_->window() == &window_ && !inToolbar(before_)) {
        before_->setFocus(Qt::ShortcutFocusReason);
        return;
    }
    // The panel that is open is where the typing goes on; else the waybill.
    for (QWidget* panel : {static_cast<QWidget*>(window_.openSavePanel()),
                           static_cast<QWidget*>(window_.settingsPanel())}) {
        if (!panel || !panel->isVisible())
            continue;
        // Its first box, where the panel puts the focus when it opens.
        for (QLineEdit* control : panel->findChildren<QLineEdit*>()) {
            if (canTakeFocus(control)) {
                control->setFocus(Qt::ShortcutFocusReason);
                return;
            }
        }
    }
    window_.waybill()->focusFirstField();
}

void WindowKeys::closeWhatIsOpen() {
    // The innermost first: the preview in front, the account list over the waybill, then a
    // panel. The preview's own Esc closes it too while it is the window in front.
    if (QWidget* preview = window_.printPreview(); preview && preview->isVisible()) {
        preview->close();
        return;
    }
    if (auto* list = window_.findChild<QListWidget*>(QStringLiteral("ListYuuKouza"));
        list && list->isVisible()) {
        list->hide();
        return;
    }
    if (window_.openSavePanel()->isVisible()) {
        window_.openSavePanel()->hide();
        return;
    }
    if (window_.settingsPanel()->isVisible()) {
        window_.runCommand(Command::CloseSettings);
        return;
    }
    if (inToolbar(QApplication::focusWidget()))
        focusBackFromToolbar();
}

} // namespace vr
