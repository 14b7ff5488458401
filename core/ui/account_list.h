#pragma once
#include "core/kind/editor_kind.h"
#include "core/ui/editor_context.h"

#include <QObject>
#include <QPoint>
#include <QRect>
#include <QStringList>

class QListWidget;
class QListWidgetItem;
class QWidget;

namespace vr {

class PopupMenus;

// The transfer accounts kept in the shared list: the left button on the account image shows or
// hides the list under it, another button offers 呼び出し / 保存 / 削除 for the account on the
// waybill, and an entry clicked fills the account fields.
class AccountList : public QObject {
    Q_OBJECT
public:
    AccountList(const EditorContext& context, const AccountStoreSpec& store, QWidget* picture,
                QRect imagePlace, PopupMenus& menus, QObject* parent);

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

    const EditorContext context_;
    WaybillModel& model_;
    AccountStoreSpec spec_;
    QListWidget* list_;
    QRect imagePlace_;
    PopupMenus& menus_;
};

// Told when 保存 or 削除 finds a shared list file that cannot be read; it is left untouched.
QString accountFileUnreadableText(const QString& path);

} // namespace vr
