#pragma once
#include <QList>
#include <QPoint>
#include <QString>

class QWidget;

namespace vr {

// The pop-up menus the editors show at the mouse, beside the message boxes, so that tests can
// read the entries offered and choose one.
class PopupMenus {
public:
    struct Item {
        QString text;
        bool enabled = true;
    };
    virtual ~PopupMenus() = default;
    // The index of the entry chosen; -1 when the menu was closed without a choice.
    virtual int choose(const QString& title, const QList<Item>& items, const QPoint& globalPos) = 0;
};

// Real menus, owned by the given window while they are open.
class QtPopupMenus final : public PopupMenus {
public:
    explicit QtPopupMenus(QWidget* owner = nullptr) : owner_(owner) {}
    int choose(const QString& title, const QList<Item>& items, const QPoint& globalPos) override;

private:
    QWidget* owner_;
};

} // namespace vr
