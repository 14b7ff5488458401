/*
 * The address book's main window. A group list sits on the left, and the right holds a filtered,
 * sortable table of the current group's members with buttons that change the book through NameBook
 * and then reload the views. The source model holds one row per member in the book's print order,
 * and the member's file name is stored on the mark cell. Selection and search work on the proxy,
 * and every action maps rows back to file names. Handing over writes files to the per-user folder
 * and starts a waybill program. The paths back, takeUpSentWaybill and takeUpPostalResult, are
 * called from the remote-key bus.
 */
#include "companions/names/ui/names_window.h"

#include "companions/names/book/exchange.h"
#include "companions/names/ui/address_form.h"
#include "companions/names/ui/import_dialog.h"
#include "core/files/postal_result.h"
#include "core/link/address_book.h"
#include "core/link/companions.h"
#include "kinds/registry.h"
#include "core/base/whole_file.h"
#include "platform/widgets/dialogs.h"
#include "platform/widgets/shell.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressDialog>
#include <QPushButton>
#include <QShortcut>
#include <QSortFilterProxyModel>
#include <QSplitter>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace vr::names {

using link::companionProgramPath;

namespace {

// The order of the source model's columns. ColumnCount sizes the model and must stay last.
enum Column { MarkColumn, PostalColumn, AddressColumn, NameColumn, PhoneColumn, ColumnCount };
// The role on the mark cell that holds the member's file name, which every action uses to find the
// member.
constexpr int fileNameRole = Qt::UserRole + 1;

// Joins the non-empty address lines with a space. For example, lines "A", "" and "C" give "A C".
QString shownAddress(const AddressEntry& entry) {
    QStringList parts;
    for (Part part : {Part::AddressLine1, Part::AddressLine2, Part::AddressLine3}) {
        if (!entry[part].isEmpty())
            parts.append(entry[part]);
    }
    return parts.join(u' ');
}

// Gives one "caption：value" line per non-empty part. An entry with nothing filled in gives an
// empty string, which takeUpSentWaybill treats as "nothing written".
QString entryText(const AddressEntry& entry) {
    QStringList lines;
    for (const PartColumn& column : partColumns()) {
        if (!entry[column.part].isEmpty())
            lines.append(column.caption + QStringLiteral("：") + entry[column.part]);
    }
    return lines.join(u'\n');
}

// Buttons are not auto-default, so Enter does not press whichever button last had the focus.
QPushButton* button(const QString& text, QWidget* parent, const QString& name = QString()) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
}

} // namespace

QString NamesWindow::caption() {
    return QStringLiteral("ナモリス[Vorelleアプリ]");
}

NamesWindow::NamesWindow(const BookFolders& folders, Dialogs& dialogs, Shell& shell,
                         QWidget* parent)
    : QMainWindow(parent), folders_(folders), book_(folders.rootFolder), dialogs_(dialogs),
      shell_(shell) {
    setWindowTitle(caption());
    resize(1000, 620);
    auto* central = new QWidget(this);
    auto* splitter = new QSplitter(central);

    auto* left = new QWidget(splitter);
    auto* leftLayout = new QVBoxLayout(left);
    leftLayout->addWidget(new QLabel(QStringLiteral("グループ"), left));
    groups_ = new QListWidget(left);
    groups_->setObjectName(QStringLiteral("groups"));
    leftLayout->addWidget(groups_, 1);
    auto* groupButtons = new QHBoxLayout;
    QPushButton* addGroupButton = button(QStringLiteral("追加"), left, QStringLiteral("addGroup"));
    QPushButton* renameGroupButton = button(QStringLiteral("名前変更"), left);
    QPushButton* removeGroupButton = button(QStringLiteral("削除"), left);
    groupButtons->addWidget(addGroupButton);
    groupButtons->addWidget(renameGroupButton);
    groupButtons->addWidget(removeGroupButton);
    leftLayout->addLayout(groupButtons);

    auto* right = new QWidget(splitter);
    auto* rightLayout = new QVBoxLayout(right);
    search_ = new QLineEdit(right);
    search_->setObjectName(QStringLiteral("search"));
    search_->setPlaceholderText(QStringLiteral("検索（郵便番号・住所・氏名・電話番号）"));
    search_->setClearButtonEnabled(true);
    rightLayout->addWidget(search_);
    model_ = new QStandardItemModel(0, ColumnCount, this);
    model_->setHorizontalHeaderLabels({QStringLiteral("印刷"), QStringLiteral("郵便番号"),
                                       QStringLiteral("住所"), QStringLiteral("氏名"),
                                       QStringLiteral("電話番号")});
    // Filter key column -1 lets the search match any column. The search box feeds
    // setFilterFixedString, so the typed text is matched literally and without case.
    filter_ = new QSortFilterProxyModel(this);
    filter_->setSourceModel(model_);
    filter_->setFilterKeyColumn(-1);
    filter_->setFilterCaseSensitivity(Qt::CaseInsensitive);
    filter_->setSortLocaleAware(true);
    table_ = new QTableView(right);
    table_->setObjectName(QStringLiteral("addresses"));
    table_->setModel(filter_);
    table_->setSortingEnabled(true);
    // Enabling sorting makes the view sort by the header's current indicator. Clearing it back to
    // -1 keeps the source model's order, which is the print order.
    showPrintOrder();
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->verticalHeader()->setDefaultSectionSize(22);
    table_->horizontalHeader()->setStretchLastSection(true);
    table_->setColumnWidth(MarkColumn, 44);
    table_->setColumnWidth(PostalColumn, 90);
    table_->setColumnWidth(AddressColumn, 300);
    table_->setColumnWidth(NameColumn, 130);
    rightLayout->addWidget(table_, 1);

    auto* rows = new QGridLayout;
    QPushButton* add = button(QStringLiteral("追加"), right);
    QPushButton* edit = button(QStringLiteral("編集"), right);
    QPushButton* remove = button(QStringLiteral("削除"), right);
    QPushButton* mark = button(QStringLiteral("印刷 ■/□（Space）"), right);
    QPushButton* all = button(QStringLiteral("すべて印刷"), right);
    QPushButton* none = button(QStringLiteral("すべて外す"), right);
    QPushButton* up = button(QStringLiteral("↑"), right, QStringLiteral("up"));
    QPushButton* down = button(QStringLiteral("↓"), right, QStringLiteral("down"));
    QPushButton* move = button(QStringLiteral("移動…"), right);
    QPushButton* copy = button(QStringLiteral("コピー…"), right);
    QPushButton* importButton = button(QStringLiteral("CSV取り込み…"), right);
    QPushButton* exportButton = button(QStringLiteral("CSV書き出し…"), right);
    up->setToolTip(QStringLiteral("印刷順を上へ"));
    down->setToolTip(QStringLiteral("印刷順を下へ"));
    // Two rows of six buttons. The loop puts index i of each list into grid column i, so both
    // lists need the same length.
    const QList<QPushButton*> firstRow{add, edit, remove, mark, all, none};
    const QList<QPushButton*> secondRow{up, down, move, copy, importButton, exportButton};
    for (int i = 0; i < firstRow.size(); ++i) {
        rows->addWidget(firstRow[i], 0, i);
        rows->addWidget(secondRow[i], 1, i);
    }
    rightLayout->addLayout(rows);

    auto* handOverRow = new QHBoxLayout;
    handOverRow->addWidget(new QLabel(QStringLiteral("送り状へ:"), right));
    kind_ = new QComboBox(right);
    kind_->setObjectName(QStringLiteral("kind"));
    // Each kind's id is stored as the item data, and handOver finds the kind by that id.
    for (const KindEntry& entry : kindRegistry())
        kind_->addItem(entry.caption, entry.id);
    handOverRow->addWidget(kind_);
    QPushButton* one = button(QStringLiteral("この宛先で"), right, QStringLiteral("handOverOne"));
    QPushButton* group =
        button(QStringLiteral("グループで連続印刷"), right, QStringLiteral("handOverGroup"));
    QPushButton* senderButton = button(QStringLiteral("ご依頼主に指定"), right);
    senderLabel_ = new QLabel(QStringLiteral("ご依頼主: 指定なし（送り状の設定のまま）"), right);
    handOverRow->addWidget(one);
    handOverRow->addWidget(group);
    handOverRow->addSpacing(16);
    handOverRow->addWidget(senderButton);
    handOverRow->addWidget(senderLabel_, 1);
    rightLayout->addLayout(handOverRow);

    splitter->addWidget(left);
    splitter->addWidget(right);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({170, 830});
    auto* layout = new QVBoxLayout(central);
    layout->addWidget(splitter);
    setCentralWidget(central);

    // Choosing another group rebuilds the member table.
    connect(groups_, &QListWidget::currentRowChanged, this, &NamesWindow::reloadMembers);
    connect(addGroupButton, &QPushButton::clicked, this, &NamesWindow::addGroup);
    connect(renameGroupButton, &QPushButton::clicked, this, &NamesWindow::renameGroup);
    connect(removeGroupButton, &QPushButton::clicked, this, &NamesWindow::removeGroup);
    connect(search_, &QLineEdit::textChanged, filter_,
            &QSortFilterProxyModel::setFilterFixedString);
    connect(table_, &QTableView::doubleClicked, this, &NamesWindow::editAddress);
    connect(add, &QPushButton::clicked, this, &NamesWindow::addAddress);
    connect(edit, &QPushButton::clicked, this, &NamesWindow::editAddress);
    connect(remove, &QPushButton::clicked, this, &NamesWindow::removeAddresses);
    connect(mark, &QPushButton::clicked, this, &NamesWindow::toggleMarks);
    connect(all, &QPushButton::clicked, this, [this] { markAll(true); });
    connect(none, &QPushButton::clicked, this, [this] { markAll(false); });
    connect(up, &QPushButton::clicked, this, [this] { moveInOrder(-1); });
    connect(down, &QPushButton::clicked, this, [this] { moveInOrder(1); });
    connect(move, &QPushButton::clicked, this, [this] { copyToGroup(true); });
    connect(copy, &QPushButton::clicked, this, [this] { copyToGroup(false); });
    connect(importButton, &QPushButton::clicked, this, [this] { importCsv(); });
    connect(exportButton, &QPushButton::clicked, this, &NamesWindow::exportCsv);
    connect(one, &QPushButton::clicked, this, [this] { handOver(false); });
    connect(group, &QPushButton::clicked, this, [this] { handOver(true); });
    connect(senderButton, &QPushButton::clicked, this, &NamesWindow::useAsSender);
    // Space marks: the table would otherwise take it for its own selection.
    table_->installEventFilter(this);
    // A widget shortcut, so Delete removes addresses only while the table has the focus, not while
    // typing in the search box.
    auto* del = new QShortcut(QKeySequence::Delete, table_);
    del->setContext(Qt::WidgetShortcut);
    connect(del, &QShortcut::activated, this, &NamesWindow::removeAddresses);

    reloadGroups();
}

// Space on the table toggles the marks and is consumed. Every other event goes on to the base
// class.
bool NamesWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == table_ && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space) {
        toggleMarks();
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

void NamesWindow::showPrintOrder() {
    // A sort column of -1 clears the sort, so the proxy shows rows in source order.
    table_->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    filter_->sort(-1);
}

void NamesWindow::tell(const QString& text) {
    dialogs_.message(caption(), text, Dialogs::Icon::Information, Dialogs::Buttons::Ok);
}

// Gives 0 when no group item is current, and every caller treats 0 as "no group".
int NamesWindow::currentGroup() const {
    const QListWidgetItem* item = groups_->currentItem();
    return item ? item->data(Qt::UserRole).toInt() : 0;
}

// Does nothing when the number is not in the list, so the current row stays as it was.
void NamesWindow::selectGroup(int number) {
    for (int row = 0; row < groups_->count(); ++row) {
        if (groups_->item(row)->data(Qt::UserRole).toInt() == number)
            groups_->setCurrentRow(row);
    }
}

// Signals are blocked while the list is rebuilt, so reloadMembers runs once at the end rather than
// once per item. The first group is selected first, then the one that was current before if it
// still exists. Each group's count comes from listing its folder.
void NamesWindow::reloadGroups() {
    const int keep = currentGroup();
    groups_->blockSignals(true);
    groups_->clear();
    for (const GroupInfo& group : book_.groups()) {
        auto* item =
            new QListWidgetItem(QStringLiteral("%1（%2件）")
                                    .arg(group.name)
                                    .arg(listGroupMembers(book_.groupFolder(group.number)).size()),
                                groups_);
        item->setData(Qt::UserRole, group.number);
    }
    groups_->blockSignals(false);
    if (groups_->count() > 0) {
        groups_->setCurrentRow(0);
        selectGroup(keep);
    }
    reloadMembers();
}

void NamesWindow::reloadMembers() {
    model_->removeRows(0, model_->rowCount());
    const int group = currentGroup();
    if (group == 0)
        return;
    // Members are looked up by file name, while the rows follow orderedFileNames: the user's
    // ordered keys first, then the rest in folder order.
    QHash<QString, Member> byName;
    for (const Member& member : book_.members(group))
        byName.insert(member.fileName, member);
    for (const QString& fileName : book_.orderedFileNames(group)) {
        const Member member = byName.value(fileName);
        QList<QStandardItem*> row{
            new QStandardItem(member.marked ? QStringLiteral("■") : QStringLiteral("□")),
            new QStandardItem(member.entry[Part::PostalCode]),
            new QStandardItem(shownAddress(member.entry)),
            new QStandardItem(member.entry[Part::Name]),
            new QStandardItem(member.entry[Part::Phone])};
        // The file name is stored only on the mark cell, and shownMembers and selectedMembers read
        // it from MarkColumn.
        row.front()->setData(fileName, fileNameRole);
        row.front()->setTextAlignment(Qt::AlignCenter);
        model_->appendRow(row);
    }
}

// Gives the rows as the proxy shows them, so a search limits markAll to the matching members.
QStringList NamesWindow::shownMembers() const {
    QStringList names;
    for (int row = 0; row < filter_->rowCount(); ++row)
        names.append(filter_->index(row, MarkColumn).data(fileNameRole).toString());
    return names;
}

QStringList NamesWindow::selectedMembers() const {
    QStringList names;
    for (const QModelIndex& index : table_->selectionModel()->selectedRows(MarkColumn))
        names.append(index.data(fileNameRole).toString());
    return names;
}

// Cancelling the name prompt leaves the book unchanged. The name is passed on trimmed, and the new
// group is selected after the list is rebuilt.
void NamesWindow::addGroup() {
    bool ok = false;
    const QString name = QInputDialog::getText(
        this, caption(), QStringLiteral("新しいグループの名前"), QLineEdit::Normal, QString(), &ok);
    if (!ok)
        return;
    const auto number = book_.addGroup(name.trimmed());
    if (!number) {
        tell(QStringLiteral("グループを作成できませんでした\n%1").arg(book_.addDataFolder()));
        return;
    }
    reloadGroups();
    selectGroup(*number);
}

void NamesWindow::renameGroup() {
    const int group = currentGroup();
    if (group == 0)
        return;
    const auto name = dialogs_.input(caption(), QStringLiteral("グループの名前"),
                                     groups_->currentItem()->text().section(u'（', 0, 0));
    // A cancelled or blank answer keeps the old name.
    if (!name || name->trimmed().isEmpty())
        return;
    if (!book_.renameGroup(group, *name))
        tell(QStringLiteral("グループの名前を保存できませんでした"));
    reloadGroups();
}

void NamesWindow::removeGroup() {
    const int group = currentGroup();
    if (group == 0)
        return;
    const QString question = QStringLiteral("グループ「%1」と、その%2件の宛先を削除しますか？")
                                 .arg(groups_->currentItem()->text().section(u'（', 0, 0))
                                 .arg(model_->rowCount());
    if (dialogs_.message(QStringLiteral("削除"), question, Dialogs::Icon::Question,
                         Dialogs::Buttons::YesNoDefaultNo) != Dialogs::Answer::Yes)
        return;
    if (!book_.removeGroup(group))
        tell(QStringLiteral("グループを削除できませんでした\n%1").arg(book_.groupFolder(group)));
    reloadGroups();
}

void NamesWindow::addAddress() {
    int group = currentGroup();
    // With no group selected, one is made before the form opens so that the address has a place to
    // go. A cancelled form then leaves that group empty.
    if (group == 0) {
        const auto made = book_.addGroup(QString());
        if (!made) {
            tell(QStringLiteral("グループを作成できませんでした\n%1").arg(book_.addDataFolder()));
            return;
        }
        group = *made;
    }
    const auto added = editInForm(QStringLiteral("宛先の追加"), {});
    if (!added)
        return;
    const AddressEntry entry = *added;
    // Every existing member with the same name and postal code asks once. A No to any of them
    // stops the add.
    for (const Member& member : book_.members(group)) {
        if (member.entry.sameAddressee(entry) &&
            dialogs_.message(
                caption(),
                QStringLiteral("同じ氏名と郵便番号の宛先がすでにあります\n%1\n追加しますか？")
                    .arg(member.entry[Part::Name]),
                Dialogs::Icon::Question, Dialogs::Buttons::YesNoDefaultNo) != Dialogs::Answer::Yes)
            return;
    }
    // A new address starts marked for printing.
    if (!book_.addMember(group, entry, true))
        tell(QStringLiteral("宛先を保存できませんでした"));
    // reloadGroups updates the member counts in the list, and selectGroup moves to the group,
    // which may have just been made.
    reloadGroups();
    selectGroup(group);
}

void NamesWindow::editAddress() {
    const QStringList selected = selectedMembers();
    // Only a single selection is edited. The double-click and the 編集 button both come here.
    if (selected.size() != 1)
        return;
    const int group = currentGroup();
    AddressEntry entry;
    for (const Member& member : book_.members(group)) {
        if (member.fileName == selected.front())
            entry = member.entry;
    }
    const auto edited = editInForm(QStringLiteral("宛先の編集"), entry);
    if (!edited)
        return;
    // The record is written over the same file name, so the member keeps its mark and its place in
    // the print order.
    if (!book_.writeMember(group, selected.front(), *edited))
        tell(QStringLiteral("宛先を保存できませんでした"));
    reloadMembers();
}

// The postal-code button is offered only when the search program exists and can be run.
bool NamesWindow::postalSearchInstalled() const {
    return QFileInfo(companionProgramPath(folders_.programFolder, link::postalCodeSearch()))
        .isExecutable();
}

std::optional<AddressEntry> NamesWindow::editInForm(const QString& title,
                                                    const AddressEntry& entry) {
    std::function<void(const QString&)> search;
    if (postalSearchInstalled()) {
        // The answer does not come back through this call. The program is started with
        // "caption>>>code", and its later key runs takeUpPostalResult.
        search = [this](const QString& postalCode) {
            // The search answers with 120_1 to this window once it wrote ynoC.sys.
            const QString program =
                companionProgramPath(folders_.programFolder, link::postalCodeSearch());
            if (!shell_.startProgram(program, {caption() + QStringLiteral(">>>") + postalCode}))
                tell(QStringLiteral("郵便番号検索を起動できませんでした\n%1").arg(program));
        };
    }
    AddressForm form(title, entry, search, this);
    // openForm_ points at the form on the stack only while exec() runs. It is cleared right after,
    // so a late answer finds no form to fill.
    openForm_ = &form;
    const bool accepted = form.exec() == QDialog::Accepted;
    openForm_.clear();
    if (!accepted)
        return std::nullopt;
    return form.entry();
}

void NamesWindow::takeUpPostalResult() {
    // A postal answer that arrives while no form is open is dropped.
    if (!openForm_)
        return;
    const auto result = readPostalResult(folders_.perUserFolder);
    if (result)
        openForm_->fillPostalResult(result->postalCode, result->address);
}

void NamesWindow::removeAddresses() {
    const QStringList selected = selectedMembers();
    if (selected.isEmpty())
        return;
    if (dialogs_.message(QStringLiteral("削除"),
                         QStringLiteral("選んだ%1件の宛先を削除しますか？").arg(selected.size()),
                         Dialogs::Icon::Question,
                         Dialogs::Buttons::YesNoDefaultNo) != Dialogs::Answer::Yes)
        return;
    // Each file is removed separately and failures are not reported. The reload shows whatever
    // remains.
    for (const QString& fileName : selected)
        book_.removeMember(currentGroup(), fileName);
    reloadGroups();
}

void NamesWindow::toggleMarks() {
    const QStringList selected = selectedMembers();
    if (selected.isEmpty())
        return;
    // One press gives every selected address the same state: all marked unless all were.
    bool allMarked = true;
    for (const QString& fileName : selected)
        allMarked = allMarked && isMarkedMember(fileName);
    for (const QString& fileName : selected)
        book_.setMarked(currentGroup(), fileName, !allMarked);
    // setMarked renames files, so the table is rebuilt. The current row number is kept and
    // selected again.
    const int keep = table_->currentIndex().row();
    reloadMembers();
    table_->selectRow(keep);
}

void NamesWindow::markAll(bool marked) {
    // Only the rows the search shows are changed.
    for (const QString& fileName : shownMembers())
        book_.setMarked(currentGroup(), fileName, marked);
    reloadMembers();
}

void NamesWindow::moveInOrder(int step) {
    const QStringList selected = selectedMembers();
    const int group = currentGroup();
    if (selected.size() != 1 || group == 0)
        return;
    // The print order is the table's own order: a sorted or filtered view is put back first.
    showPrintOrder();
    search_->clear();
    // The new order is worked out from the book, not from the table, and then the key of every
    // member is saved. After a move, the whole group therefore has an order set by the user.
    QStringList files = book_.orderedFileNames(group);
    const qsizetype at = files.indexOf(selected.front());
    // For example, with files [a, b, c], b selected and a step of -1, at is 1 and to is 0, giving
    // [b, a, c]. A move past either end is ignored.
    const qsizetype to = at + step;
    if (at < 0 || to < 0 || to >= files.size())
        return;
    files.swapItemsAt(at, to);
    QStringList keys;
    for (const QString& file : files)
        keys.append(Member{file}.key());
    if (!book_.setOrder(group, keys))
        tell(QStringLiteral("印刷順を保存できませんでした"));
    reloadMembers();
    // The rows are in print order again, so the moved member now sits at row to.
    table_->selectRow(int(to));
}

std::optional<int> NamesWindow::askGroup(const QString& title, bool offerNew) {
    QStringList items;
    QList<int> numbers;
    for (const GroupInfo& group : book_.groups()) {
        items.append(QStringLiteral("%1（Gro%2）").arg(group.name).arg(group.number));
        numbers.append(group.number);
    }
    if (offerNew) {
        items.append(QStringLiteral("新しいグループ"));
        numbers.append(0);
    }
    bool ok = false;
    // The first item is preselected and the list cannot be typed into.
    const QString chosen = QInputDialog::getItem(this, caption(), title, items, 0, false, &ok);
    if (!ok)
        return std::nullopt;
    // indexOf maps the chosen text back to its number. The texts carry the group number, so they
    // differ from each other. 0 is the new-group item, which is made here.
    int number = numbers.value(items.indexOf(chosen));
    if (number == 0) {
        const auto made = book_.addGroup(QString());
        if (!made)
            return std::nullopt;
        number = *made;
    }
    return number;
}

void NamesWindow::copyToGroup(bool move) {
    const QStringList selected = selectedMembers();
    const int from = currentGroup();
    if (selected.isEmpty())
        return;
    const auto to = askGroup(
        move ? QStringLiteral("移動先のグループ") : QStringLiteral("コピー先のグループ"), true);
    // A copy or move onto the group it comes from is ignored.
    if (!to || *to == from)
        return;
    int failed = 0;
    for (const QString& fileName : selected)
        failed += book_.copyMember(from, fileName, *to, move) ? 0 : 1;
    if (failed > 0)
        tell(QStringLiteral("%1件の宛先を書き込めませんでした").arg(failed));
    reloadGroups();
}

void NamesWindow::importCsv(const QString& givenPath) {
    const QString path =
        givenPath.isEmpty() ? QFileDialog::getOpenFileName(
                                  this, QStringLiteral("CSVファイルを開く"), QString(),
                                  QStringLiteral("CSVファイル (*.csv *.txt);;すべてのファイル (*)"))
                            : givenPath;
    if (path.isEmpty())
        return;
    // The dialog reads the file in its constructor, so a read error is known before the dialog
    // would be shown.
    ImportDialog dialog(path, book_.groups(), currentGroup(), this);
    if (!dialog.error().isEmpty()) {
        tell(QStringLiteral("%1\n%2").arg(QFileInfo(path).fileName(), dialog.error()));
        return;
    }
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The rows are converted again with the final plan, the same way the dialog's count was made.
    const ImportRows rows = rowsToEntries(dialog.table(), dialog.plan());
    if (!rows.refused.isEmpty()) {
        QStringList lines;
        // At most 20 refused rows are listed and the rest only counted. For example, 25 refused
        // rows list 20 and add "ほか5行".
        for (const RefusedRow& refused : rows.refused.mid(0, 20))
            lines.append(QStringLiteral("%1行目: %2").arg(refused.line).arg(refused.reason));
        if (rows.refused.size() > 20)
            lines.append(QStringLiteral("ほか%1行").arg(rows.refused.size() - 20));
        const QString question =
            QStringLiteral("次の%1行は取り込めません\n%2\n\n残りの%3件を取り込みますか？")
                .arg(rows.refused.size())
                .arg(lines.join(u'\n'))
                .arg(rows.entries.size());
        // When nothing can be imported the user is only told, and no group is made.
        if (rows.entries.isEmpty()) {
            tell(QStringLiteral("取り込める行がありません\n%1").arg(lines.join(u'\n')));
            return;
        }
        if (dialogs_.message(caption(), question, Dialogs::Icon::Question,
                             Dialogs::Buttons::YesNoDefaultNo) != Dialogs::Answer::Yes)
            return;
    }
    int group = dialog.group();
    const bool newGroup = group == 0;
    if (newGroup) {
        // A new group is named after the file without its last extension. For example, "list.csv"
        // gives "list".
        const auto made = book_.addGroup(QFileInfo(path).completeBaseName());
        if (!made) {
            tell(QStringLiteral("グループを作成できませんでした\n%1").arg(book_.addDataFolder()));
            return;
        }
        group = *made;
    }
    // A long list shows its progress and can be stopped; a stop leaves the group as it was.
    QProgressDialog progress(QStringLiteral("取り込み中…"), Dialogs::cancelText(), 0,
                             int(rows.entries.size()), this);
    progress.setWindowTitle(caption());
    // The dialog is window-modal and appears only after 500 ms, so short imports show no progress
    // dialog.
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(500);
    const auto result =
        book_.importEntries(group, rows.entries, true, [&progress](qsizetype written) {
            // The bar moves every 100 entries. The return value tells the book whether to go on,
            // and it is false once Cancel was pressed.
            if (written % 100 == 0)
                progress.setValue(int(written));
            return !progress.wasCanceled();
        });
    progress.reset();
    // A group made for an import that failed or was stopped is removed again, so the book ends as
    // it was.
    if (result != NameBook::ImportResult::Done && newGroup)
        book_.removeGroup(group); // the group made for this import goes with it
    if (result == NameBook::ImportResult::Failed)
        tell(QStringLiteral("取り込めませんでした（グループは元のままです）"));
    else if (result == NameBook::ImportResult::Stopped)
        tell(QStringLiteral("取り込みを中止しました（グループは元のままです）"));
    reloadGroups();
    selectGroup(group);
}

void NamesWindow::exportCsv() {
    const int group = currentGroup();
    if (group == 0)
        return;
    // The suggested file name is Gro<N>.csv, with the group's number.
    const QString path = QFileDialog::getSaveFileName(this, QStringLiteral("CSVファイルに書き出す"),
                                                      QStringLiteral("Gro%1.csv").arg(group),
                                                      QStringLiteral("CSVファイル (*.csv)"));
    if (path.isEmpty())
        return;
    // The whole group is exported in members() order, whatever the search shows.
    if (!writeWholeFile(path, names::exportCsv(book_.members(group))))
        tell(QStringLiteral("書き出せませんでした\n%1").arg(path));
}

void NamesWindow::useAsSender() {
    const QStringList selected = selectedMembers();
    // Anything other than exactly one selected address clears the sender, and the waybill's own
    // sender setting then applies.
    if (selected.size() != 1) {
        sender_.reset();
        senderLabel_->setText(QStringLiteral("ご依頼主: 指定なし（送り状の設定のまま）"));
        return;
    }
    for (const Member& member : book_.members(currentGroup())) {
        if (member.fileName == selected.front())
            sender_ = member.entry;
    }
    if (sender_)
        senderLabel_->setText(QStringLiteral("ご依頼主: %1").arg((*sender_)[Part::Name]));
}

// Returns true only when the hand-over files were written and the program was started.
bool NamesWindow::handOver(bool wholeGroup) {
    const int group = currentGroup();
    const KindEntry* kind = findKind(kind_->currentData().toString());
    if (group == 0 || kind == nullptr)
        return false;
    QStringList lines, order;
    if (wholeGroup) {
        // The member files are counted from the folder directly, as the group list does.
        if (listGroupMembers(book_.groupFolder(group)).isEmpty()) {
            tell(QStringLiteral("このグループには宛先がありません"));
            return false;
        }
        // The print order is handed over only when the user set one. Otherwise the order list
        // stays empty.
        const bool ordered = !book_.order(group).isEmpty();
        lines = groupHandOverLines(group, ordered);
        if (ordered)
            order = book_.orderedFileNames(group);
    } else {
        const QStringList selected = selectedMembers();
        if (selected.size() != 1) {
            tell(QStringLiteral("送り状にする宛先を一つ選んでください"));
            return false;
        }
        for (const Member& member : book_.members(group)) {
            if (member.fileName == selected.front())
                lines = singleHandOverLines(member.entry, sender_);
        }
    }
    // The hand-over files are written to the per-user folder before the waybill program is started
    // with "napp5".
    if (!writeHandOver(folders_.perUserFolder, lines, order)) {
        tell(QStringLiteral("受け渡しのファイルを書き込めませんでした\n%1")
                 .arg(folders_.perUserFolder));
        return false;
    }
    const QString program = folders_.programFolder + QLatin1Char('/') + kind->program;
    // A missing or non-runnable program is reported in the same way as a start that failed.
    if (!QFileInfo(program).isExecutable() ||
        !shell_.startProgram(program, {QStringLiteral("napp5")})) {
        tell(QStringLiteral("%1連票のプログラムを起動できませんでした\n%2")
                 .arg(kind->caption, program));
        return false;
    }
    return true;
}

void NamesWindow::takeUpSentWaybill() {
    const FileRead read =
        readWholeFile(folders_.perUserFolder + QLatin1Char('/') + link::sendFileName());
    // A send file that is missing or unreadable, or that readSentWaybill does not accept, is
    // ignored without a message.
    if (read.result != FileReadResult::Read)
        return;
    const auto sent = readSentWaybill(read.bytes);
    if (!sent)
        return;
    QDialog dialog(this);
    dialog.setWindowTitle(QStringLiteral("送り状から登録"));
    auto* layout = new QVBoxLayout(&dialog);
    auto* recipient = new QCheckBox(QStringLiteral("お届け先を登録する"), &dialog);
    auto* sender = new QCheckBox(QStringLiteral("ご依頼主を登録する"), &dialog);
    recipient->setObjectName(QStringLiteral("addRecipient"));
    sender->setObjectName(QStringLiteral("addSender"));
    auto* group = new QComboBox(&dialog);
    group->setObjectName(QStringLiteral("group"));
    for (const GroupInfo& info : book_.groups())
        group->addItem(QStringLiteral("%1（Gro%2）").arg(info.name).arg(info.number), info.number);
    // Item data 0 is the new-group choice, placed last.
    group->addItem(QStringLiteral("新しいグループ"), 0);
    // If the current group is not in the list, findData gives -1 and the max falls back to the
    // first item.
    if (currentGroup() != 0)
        group->setCurrentIndex(std::max(0, group->findData(currentGroup())));
    auto* notes = new QLabel(&dialog);
    // An address with nothing filled in is shown as not written and its box is disabled. Only the
    // recipient's box starts checked.
    auto describe = [&](const AddressEntry& entry, QCheckBox* box, const QString& title) {
        const bool empty = entryText(entry).isEmpty();
        box->setChecked(!empty && box == recipient);
        box->setEnabled(!empty);
        layout->addWidget(box);
        layout->addWidget(new QLabel(
            empty ? QStringLiteral("（%1の記入なし）").arg(title) : entryText(entry), &dialog));
    };
    describe(sent->recipient, recipient, QStringLiteral("お届け先"));
    describe(sent->sender, sender, QStringLiteral("ご依頼主"));
    layout->addWidget(new QLabel(QStringLiteral("登録先のグループ"), &dialog));
    layout->addWidget(group);
    layout->addWidget(notes);
    // Runs again whenever the group or either box changes. It lists existing members whose name
    // and postal code match a checked address. The new-group choice has no members to compare.
    auto pointOutDuplicates = [&] {
        QStringList found;
        const int number = group->currentData().toInt();
        for (const Member& member : number == 0 ? QList<Member>() : book_.members(number)) {
            if (member.entry.sameAddressee(sent->recipient) && recipient->isChecked())
                found.append(
                    QStringLiteral("お届け先と同じ氏名・郵便番号の宛先がすでにあります: %1")
                        .arg(member.fileName));
            if (member.entry.sameAddressee(sent->sender) && sender->isChecked())
                found.append(
                    QStringLiteral("ご依頼主と同じ氏名・郵便番号の宛先がすでにあります: %1")
                        .arg(member.fileName));
        }
        notes->setText(found.join(u'\n'));
    };
    connect(group, &QComboBox::currentIndexChanged, &dialog, pointOutDuplicates);
    connect(recipient, &QCheckBox::toggled, &dialog, pointOutDuplicates);
    connect(sender, &QCheckBox::toggled, &dialog, pointOutDuplicates);
    pointOutDuplicates();
    auto* buttons = new QDialogButtonBox(&dialog);
    buttons->addButton(QStringLiteral("登録"), QDialogButtonBox::AcceptRole);
    buttons->addButton(Dialogs::cancelText(), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The new group is made only after the user has confirmed.
    int number = group->currentData().toInt();
    if (number == 0) {
        const auto made = book_.addGroup(QString());
        if (!made)
            return;
        number = *made;
    }
    bool written = true;
    // The recipient is added marked and the sender unmarked. Both are tried even when the first
    // one fails, and a single message covers either failure.
    if (recipient->isChecked())
        written = book_.addMember(number, sent->recipient, true).has_value() && written;
    if (sender->isChecked())
        written = book_.addMember(number, sent->sender, false).has_value() && written;
    if (!written)
        tell(QStringLiteral("宛先を保存できませんでした"));
    reloadGroups();
    selectGroup(number);
}

} // namespace vr::names
