#pragma once
#include "companions/names/book/book_folders.h"
#include "companions/names/book/name_book.h"

#include <QMainWindow>
#include <QPointer>

#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QSortFilterProxyModel;
class QStandardItemModel;
class QTableView;

namespace vr {
class Dialogs;
class Shell;
} // namespace vr

namespace vr::names {

class AddressForm;

// The address book's window: the groups on the left, the addresses of the chosen group as a
// table on the right, and the hand-over of an address or the group to an editor.
class NamesWindow : public QMainWindow {
    Q_OBJECT
public:
    NamesWindow(const BookFolders& folders, Dialogs& dialogs, Shell& shell,
                QWidget* parent = nullptr);

    static QString caption();

    // The group shown, 0 when there is none.
    int currentGroup() const;
    void selectGroup(int number);
    // The table's rows (in the order shown) as their member file names.
    QStringList shownMembers() const;

    void addGroup();
    void renameGroup();
    void removeGroup();
    void addAddress();
    void editAddress();
    void removeAddresses();
    void toggleMarks();
    void markAll(bool marked);
    void moveInOrder(int step);
    void copyToGroup(bool move);
    void importCsv(const QString& path = QString());
    void exportCsv();
    void useAsSender();
    // Writes add5.sys (and vrnamesNList.sys when the group has an order) and starts the chosen
    // editor with "napp5". A group when `wholeGroup`, else the selected address.
    bool handOver(bool wholeGroup);
    // add5r.sys from an editor: offers its recipient (and sender) to a group.
    void takeUpSentWaybill();
    // ynoC.sys from the postal-code search, into the address form that asked for it.
    void takeUpPostalResult();
    // The postal-code search lies in the program folder: the form then offers it.
    bool postalSearchInstalled() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::optional<AddressEntry> editInForm(const QString& title, const AddressEntry& entry);
    void showPrintOrder();
    void reloadGroups();
    void reloadMembers();
    QStringList selectedMembers() const;
    std::optional<int> askGroup(const QString& title, bool offerNew);
    void tell(const QString& text);

    BookFolders folders_;
    NameBook book_;
    Dialogs& dialogs_;
    Shell& shell_;
    QListWidget* groups_ = nullptr;
    QLineEdit* search_ = nullptr;
    QTableView* table_ = nullptr;
    QStandardItemModel* model_ = nullptr;
    QSortFilterProxyModel* filter_ = nullptr;
    QComboBox* kind_ = nullptr;
    QLabel* senderLabel_ = nullptr;
    std::optional<AddressEntry> sender_;
    QPointer<AddressForm> openForm_;
};

} // namespace vr::names
