/*
 * Shows a menu of the items and maps the chosen action back to its place in the list.
 */
#include "platform/widgets/popup_menu.h"

#include <QAction>
#include <QMenu>

namespace vr {

int QtPopupMenus::choose(const QString& title, const QList<Item>& items, const QPoint& globalPos) {
    QMenu menu(title, owner_);
    QList<QAction*> actions;
    for (const Item& item : items) {
        QAction* action = menu.addAction(item.text);
        action->setEnabled(item.enabled);
        actions << action;
    }
    // A dismissed menu returns no action, whose index is -1.
    return int(actions.indexOf(menu.exec(globalPos)));
}

} // namespace vr
