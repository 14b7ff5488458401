/*
 * Keeps a hidden list of transfer accounts, read from a file in a shared folder, that drops down
 * under the account image and fills the waybill's account fields when an entry is clicked. Every
 * click on the image first checks that the shared folder and the address-book program exist, then
 * rereads the list from the file, so the list and the menu reflect the file as it is at that
 * click. Other buttons open a three-item menu whose enabled items depend on the waybill's account
 * fields and the list. The chosen index goes to menuChosen, which saves or deletes through the
 * account-file functions and reports the outcome in a dialog.
 */
#include "core/ui/account_list.h"

#include "core/files/account_file.h"
#include "core/link/companions.h"
#include "core/model/waybill_model.h"
#include "core/ui/open_save_panel.h"
#include "platform/widgets/dialogs.h"
#include "platform/widgets/manual.h"
#include "platform/widgets/popup_menu.h"
#include "platform/widgets/shell.h"

#include <QDir>
#include <QFileInfo>
#include <QListWidget>

namespace vr {

namespace {

// Title of the menu and of the save, delete and failure dialogs; the missing-store question uses
// the companions' title instead.
const QString menuTitle = QStringLiteral("口座番号");

// The list is wide enough for a symbol, a number and a holder's name in kana.
constexpr int listWidth = 300;
constexpr int listHeight = 120;

} // namespace

// The list is a child of picture, so the picture widget owns and deletes it. It starts hidden and
// appears only through imageClicked.
AccountList::AccountList(const EditorContext& context, const AccountStoreSpec& store,
                         QWidget* picture, QRect imagePlace, PopupMenus& menus, QObject* parent)
    : QObject(parent), context_(context), model_(context.model), spec_(store),
      list_(new QListWidget(picture)), imagePlace_(imagePlace), menus_(menus) {
    // The accessible-name table in control_names finds the list by this object name; renaming it
    // drops the list's spoken name.
    list_->setObjectName(QStringLiteral("ListYuuKouza"));
    list_->hide();
    connect(list_, &QListWidget::itemClicked, this, &AccountList::entryClicked);
}

// Both the shared folder and the address-book program must exist. Otherwise the user is asked, Yes
// opens the maker's page, and the answer never changes the false result.
bool AccountList::storeAvailable() {
    const QString shared = sharedAccountFolder(context_.folders.rootFolder);
    const QString book =
        link::companionProgramPath(context_.folders.programFolder, link::addressBook());
    if (QFileInfo(shared).isDir() && QFileInfo(book).isFile())
        return true;
    if (context_.dialogs.message(link::companionMessageTitle(), addressBookNeededText(),
                                 Dialogs::Icon::Information,
                                 Dialogs::Buttons::YesNo) == Dialogs::Answer::Yes)
        openMakerPage(context_.shell, context_.dialogs, link::companionMessageTitle());
    return false;
}

void AccountList::load() {
    const QString shared = sharedAccountFolder(context_.folders.rootFolder);
    // A failed seed is reported but the list is still read, so whatever the shared file holds is
    // shown.
    if (!seedSharedAccounts(shared, context_.folders.perUserFolder))
        tellNotWritten();
    // Without the clear, each click would append the file's entries again.
    list_->clear();
    list_->addItems(readAccounts(QDir(shared).filePath(accountFileName())));
}

// Joins the fields named in spec_, in spec_ order, into one entry through accountEntry, the same
// form the list's rows are compared against.
QString AccountList::entryOnWaybill() const {
    QStringList parts;
    for (int field : spec_.fields)
        parts << model_.field(field);
    return accountEntry(parts);
}

void AccountList::imageClicked(Qt::MouseButton button, const QPoint& globalPos) {
    if (!storeAvailable())
        return;
    load();
    if (button == Qt::LeftButton) {
        if (list_->isVisible()) {
            list_->hide();
            return;
        }
        // QRect::bottom() is the last row inside the rectangle (top + height - 1), so +1 puts the
        // list directly below it. For example, an image at top 100 with height 20 has bottom 119,
        // and the list starts at y 120.
        list_->setGeometry(imagePlace_.left(), imagePlace_.bottom() + 1, listWidth, listHeight);
        list_->show();
        list_->raise();
        return;
    }
    const QString entry = entryOnWaybill();
    bool allFilled = true;
    // 保存 is enabled only when every account field has text and the joined entry is not already a
    // row. 削除 is enabled only for an entry that is a row.
    for (int field : spec_.fields)
        allFilled = allFilled && !model_.field(field).isEmpty();
    bool matched = false;
    for (int row = 0; row < list_->count(); ++row)
        matched = matched || list_->item(row)->text() == entry;
    // menuChosen depends on these positions: 1 saves, 2 deletes, and any other index, 0 included,
    // does nothing.
    const int chosen = menus_.choose(menuTitle,
                                     {{QStringLiteral("呼び出し"), true},
                                      {QStringLiteral("保存"), allFilled && !matched},
                                      {QStringLiteral("削除"), matched}},
                                     globalPos);
    menuChosen(chosen, entry);
}

void AccountList::menuChosen(int index, const QString& entry) {
    // 呼び出し has nothing of its own; the list was read at the click and nothing is written.
    const QString shared = sharedAccountFolder(context_.folders.rootFolder);
    if (index == 1) {
        const AccountChange change = saveAccount(shared, entry);
        // An unreadable file is checked before a failed write, so it is reported as unreadable and
        // left untouched rather than reported as unsaved.
        if (change.unreadable)
            return tellUnreadable();
        if (!change.written)
            return tellNotWritten();
        // The count is the number of entries the saved file holds after the change.
        context_.dialogs.message(
            menuTitle,
            QStringLiteral("口座番号を保存しました\r\n%1件保存済み").arg(change.entries.size()),
            Dialogs::Icon::None, Dialogs::Buttons::Ok);
    } else if (index == 2) {
        const AccountChange change = deleteAccount(shared, context_.folders.perUserFolder, entry);
        if (change.unreadable)
            return tellUnreadable();
        if (!change.written)
            return tellNotWritten();
        context_.dialogs.message(menuTitle, entry + QStringLiteral(" を削除しました"),
                                 Dialogs::Icon::None, Dialogs::Buttons::Ok);
    }
}

void AccountList::entryClicked(QListWidgetItem* item) {
    if (!item)
        return;
    // The loop stops at the shorter of fields and parts. With four fields and three parts, fields
    // 0 to 2 are set and field 3 keeps its text; extra parts are ignored.
    const QStringList parts = accountParts(item->text());
    // The account called up replaces the four fields at once: one step to undo.
    const UndoableStep step(model_, QStringLiteral("口座番号"));
    for (int i = 0; i < spec_.fields.size() && i < parts.size(); ++i)
        model_.setField(spec_.fields[i], parts[i]);
    // The list closes once its entry has been taken, as it does on a second left click.
    list_->hide();
}

QString accountFileUnreadableText(const QString& path) {
    return QStringLiteral("口座番号のファイルを読み込めないため、保存も削除もしませんでした\r\n") +
           QDir::toNativeSeparators(path) + QStringLiteral("\r\nファイルはそのまま残してあります");
}

// The path is rebuilt from the root folder each time, so the message names the same file that load
// and menuChosen used.
void AccountList::tellUnreadable() {
    context_.dialogs.message(
        menuTitle,
        accountFileUnreadableText(
            QDir(sharedAccountFolder(context_.folders.rootFolder)).filePath(accountFileName())),
        Dialogs::Icon::Warning, Dialogs::Buttons::Ok);
}

void AccountList::tellNotWritten() {
    context_.dialogs.message(
        menuTitle,
        QStringLiteral("口座番号のファイルを保存できませんでした\r\n") +
            QDir::toNativeSeparators(
                QDir(sharedAccountFolder(context_.folders.rootFolder)).filePath(accountFileName())),
        Dialogs::Icon::Warning, Dialogs::Buttons::Ok);
}

} // namespace vr
