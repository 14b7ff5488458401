/*
 * Shows a postal-code search window that searches the list on each keystroke and shows at most
 * shownAtMost matches. Enter or a double-click writes the chosen entry to the per-user result
 * file. When an editor started the window, it then sends that editor a key to take the file up and
 * closes. One constructor takes a list that is already read. The other keeps a loader that event()
 * runs after the first paint, and search() ignores typing until postal_ is set.
 */
#include "companions/zip/zip_window.h"

#include "core/files/postal_result.h"
#include "platform/bus/remote_key_sender.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace vr::zip {

namespace {

// F9 with Shift: the editor takes up ynoC.sys.
const QString resultKey = QStringLiteral("120_1");

} // namespace

// A readable list gives an empty text. Damaged falls out of the switch to the shared message
// below, which also covers any other value.
QString listProblem(postal::ListState state) {
    switch (state) {
    case postal::ListState::Read:
        return QString();
    case postal::ListState::Missing:
        return QStringLiteral(
                   "郵便番号データ（%1）が見つかりません。ジッパロを入れ直してください。")
            .arg(postal::postalListFileName());
    case postal::ListState::Damaged:
        break;
    }
    return QStringLiteral(
               "郵便番号データ（%1）が壊れているため読めません。ジッパロを入れ直してください。")
        .arg(postal::postalListFileName());
}

ZipWindow::ZipWindow(const postal::PostalList& list, const ZipStart& start,
                     const QString& perUserFolder, QWidget* parent)
    : QWidget(parent), start_(start), perUserFolder_(perUserFolder) {
    build();
    setList(list);
}

// The list comes later. load_ is called after the first paint, so the window shows before reading
// finishes, and the box already holds the start code for setList to search.
ZipWindow::ZipWindow(std::function<const postal::PostalList&()> load, const ZipStart& start,
                     const QString& perUserFolder, QWidget* parent)
    : QWidget(parent), load_(std::move(load)), start_(start), perUserFolder_(perUserFolder) {
    build();
    box_->setText(start_.code);
    status_->setText(QStringLiteral("郵便番号データを読み込んでいます…"));
    box_->setFocus();
}

void ZipWindow::build() {
    setWindowTitle(zipWindowTitle());
    auto* layout = new QVBoxLayout(this);

    auto* prompt = new QLabel(
        QStringLiteral("郵便番号（7桁または先頭の数字）か住所の言葉を入力してください"), this);
    layout->addWidget(prompt);
    box_ = new QLineEdit(this);
    box_->setObjectName(QStringLiteral("searchBox"));
    box_->setPlaceholderText(QStringLiteral("例：100-0001　千代田区 丸の内　ちよだ"));
    box_->setClearButtonEnabled(true);
    // The filter lets the box hand navigation keys, Enter and Esc to the list or the window (see
    // eventFilter).
    box_->installEventFilter(this);
    prompt->setBuddy(box_);
    layout->addWidget(box_);

    list_ = new QTreeWidget(this);
    list_->setObjectName(QStringLiteral("results"));
    list_->setColumnCount(3);
    list_->setHeaderLabels(
        {QStringLiteral("郵便番号"), QStringLiteral("住所"), QStringLiteral("よみ")});
    list_->setRootIsDecorated(false);
    list_->setUniformRowHeights(true);
    list_->setAllColumnsShowFocus(true);
    list_->header()->setStretchLastSection(true);
    list_->setColumnWidth(0, 90);
    list_->setColumnWidth(1, 380);
    layout->addWidget(list_, 1);

    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("status"));
    status_->setWordWrap(true);
    layout->addWidget(status_);
    auto* hint = new QLabel(
        start_.caller.isEmpty()
            ? QStringLiteral("Enter またはダブルクリックで選んだ住所を保存します　Esc で閉じます")
            : QStringLiteral("Enter またはダブルクリックで選んだ住所を入力します　Esc で閉じます"),
        this);
    layout->addWidget(hint);

    connect(box_, &QLineEdit::textChanged, this, &ZipWindow::search);
    connect(list_, &QTreeWidget::itemActivated, this, [this] { choose(); });
    resize(720, 440);
}

// Only a pointer is kept, so the list must outlive the window. An unusable list disables the box
// and shows why. Otherwise the start code goes in only if nothing was typed while loading, and the
// box's text is searched.
void ZipWindow::setList(const postal::PostalList& list) {
    postal_ = &list;
    if (!postal_->isUsable()) {
        box_->setEnabled(false);
        status_->setText(listProblem(postal_->state()));
        return;
    }
    if (box_->text().isEmpty())
        box_->setText(start_.code);
    search(box_->text());
    box_->setFocus();
}

bool ZipWindow::event(QEvent* event) {
    const bool handled = QWidget::event(event);
    // The first paint is done: now the list, and the search it was started with.
    if (event->type() == QEvent::UpdateRequest && load_) {
        // load_ is moved into the lambda and then cleared, so the loading runs only once. The
        // zero-delay timer runs it after this event has returned.
        QTimer::singleShot(0, this, [this, load = std::move(load_)] { setList(load()); });
        load_ = nullptr;
    }
    return handled;
}

void ZipWindow::search(const QString& text) {
    if (!postal_)
        return; // typed before the list was read: it searches what is there once it is
    // found.total counts every match, while entries hold at most shownAtMost of them. shown_ keeps
    // those entries so that a row index maps back to its entry in choose().
    const postal::SearchResult found = postal_->search(text, shownAtMost);
    shown_ = found.entries;
    // Updates are off while the rows are rebuilt. The first row becomes current so that Enter
    // picks it straight away.
    list_->setUpdatesEnabled(false);
    list_->clear();
    QList<QTreeWidgetItem*> items;
    items.reserve(shown_.size());
    for (const postal::PostalEntry& entry : shown_)
        items.append(new QTreeWidgetItem(
            {postal::formattedCode(entry.code), postal::addressOf(entry), postal::kanaOf(entry)}));
    list_->addTopLevelItems(items);
    if (!items.isEmpty())
        list_->setCurrentItem(items.first());
    list_->setUpdatesEnabled(true);

    // When total exceeds shownAtMost, the message names both counts and asks for more typing to
    // narrow the list.
    if (text.trimmed().isEmpty())
        status_->setText(QString());
    else if (found.total == 0)
        status_->setText(QStringLiteral("該当する住所はありません"));
    else if (found.total > shownAtMost)
        status_->setText(
            QStringLiteral("%1 件のうち先頭の %2 件を表示しています。続けて入力すると絞り込めます")
                .arg(found.total)
                .arg(shownAtMost));
    else
        status_->setText(QStringLiteral("%1 件").arg(found.total));
}

void ZipWindow::choose() {
    const int row = list_->currentItem() ? list_->indexOfTopLevelItem(list_->currentItem()) : -1;
    if (row < 0 || row >= shown_.size())
        return;
    const postal::PostalEntry& entry = shown_[row];
    const PostalResult result{postal::formattedCode(entry.code), postal::addressOf(entry)};
    // The file is written first. If the write fails, the method stops there, shows the file name
    // and folder, and sends nothing.
    if (!writePostalResult(perUserFolder_, result)) {
        status_->setText(
            QStringLiteral("結果を %1 に書き込めませんでした。フォルダ %2 を確かめてください。")
                .arg(postalResultFileName(), perUserFolder_));
        return;
    }
    if (start_.caller.isEmpty()) {
        status_->setText(
            QStringLiteral("〒%1 %2 を保存しました").arg(result.postalCode, result.address));
        return;
    }
    // resultKey tells the caller window to read the file. The window stays open only when no
    // window with that caption is found.
    if (bus::sendRemoteKey(start_.caller, resultKey) == bus::SendResult::NoWindow) {
        // The result stays in ynoC.sys: the editor can still take it with a Shift-click on 〒.
        status_->setText(
            QStringLiteral(
                "呼び出し元の画面「%1」が見つかりません。結果は保存しました"
                "（編集画面で Shift キーを押しながら〒の画像をクリックすると入ります）。")
                .arg(start_.caller));
        return;
    }
    close();
}

// Esc and Enter are handled here when the key reaches the window rather than the box.
void ZipWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        choose();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool ZipWindow::eventFilter(QObject* watched, QEvent* event) {
    // The arrows and page keys in the box walk the list, so the hand never leaves the keys.
    if (watched == box_ && event->type() == QEvent::KeyPress) {
        // Up, Down and the page keys are forwarded to the list and consumed, so the current row
        // moves while focus stays in the box. Other keys go on to the box.
        auto* key = static_cast<QKeyEvent*>(event);
        switch (key->key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
            QApplication::sendEvent(list_, key);
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            choose();
            return true;
        case Qt::Key_Escape:
            close();
            return true;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace vr::zip
