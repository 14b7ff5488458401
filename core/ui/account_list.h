#pragma once
#include "core/kind/editor_kind.h"
#include "platform/base/folders.h"

#include <QObject>
#include <QPoint>
#include <QRect>
#include <QStringList>

class QListWidget;
class QListWidgetItem;
class QWidget;

namespace vr {

class Dialogs;
class PopupMenus;
class Shell;
class WaybillModel;

// The transfer accounts kept in the shared list: the left button on the account image shows or
// hides the list under it, another button offers 呼び出し / 保存 / 削除 for the account on the
// waybill, and an entry clicked fills the account fields.
class AccountList : public QObject {
    Q_OBJECT
public:
    AccountList(WaybillModel& model, const AccountStoreSpec& store, QWidget* picture,
                QRect imagePlace, Dialogs& dialogs, Shell& shell, PopupMenus& menus,
                const Folders& folders, QObject* parent);

    QListWidget* list() const { return list_; }

    void imageClicked(Qt::MouseButton button, const QPoint& globalPos);
    void entryClicked(QListWidgetItem* item);

private:
    bool storeAvailable();
    void load();
    void menuChosen(int index, const QString& entry);
    QString entryOnWaybill() const;
    void tellNotWritten();
    void tellUnreadable();

    WaybillModel& model_;
    AccountStoreSpec spec_;
    QListWidget* list_;
    QRect imagePlace_;
    Dialogs& dialogs_;
    Shell& shell_;
    PopupMenus& menus_;
    Folders folders_;
};

// Told when 保存 or 削除 finds a shared list file that cannot be read; it is left untouched.
QString accountFileUnreadableText(const QString& path);

} // namespace vr
