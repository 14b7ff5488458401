/*
 * The window for writing, saving, printing and previewing 納品書 and 請求書. Saved documents are listed
 * on the left; the document form and the issuer settings sit on the right. The form itself holds
 * the document: currentDocument reads every widget into a Document, and showDocument writes one
 * back. shownBytes_ keeps the serialised form of what was last shown or saved, so mayLeaveDocument
 * can tell whether anything changed. filling_ is set while code fills widgets, so their change
 * signals do not recompute totals halfway. keepsItsIssuer_ with documentIssuer_ decides whether
 * the document shows its saved issuer or the settings panel's; savedNumber_ is the number this
 * form is stored under, or 0.
 */
#include "companions/invoice/ui/invoice_window.h"
#include "core/ui/colours.h"

#include "companions/invoice/document/document_pages.h"
#include "companions/invoice/document/registration.h"
#include "companions/invoice/document/waybill_hand_over.h"
#include "companions/invoice/print/document_print.h"
#include "core/base/folders.h"
#include "core/base/whole_file.h"
#include "core/files/account_file.h"
#include "platform/qt/printers.h"
#include "platform/widgets/dialogs.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSplitter>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace vr::invoice {

namespace {

// Follows the header labels of the line table. The rate column holds a combo box widget rather
// than an item, and the amount column is read-only and written only by refreshTotals.
enum LineColumn { ItemColumn, QuantityColumn, UnitColumn, PriceColumn, RateColumn, AmountColumn };

// The frame for a registration number that reads as Invalid.
const QString invalidFrame = QStringLiteral("QLineEdit { border: 2px solid #d00000; }");

// Null when a row has no rate combo; currentDocument then takes the standard rate.
QComboBox* rateBox(QTableWidget* table, int row) {
    return qobject_cast<QComboBox*>(table->cellWidget(row, RateColumn));
}

// An empty string for a cell that has no item.
QString cellText(const QTableWidget* table, int row, int column) {
    const QTableWidgetItem* item = table->item(row, column);
    return item != nullptr ? item->text() : QString();
}

QPushButton* button(const QString& text, QWidget* parent) {
    auto* b = new QPushButton(text, parent);
    // Not auto-default, so a focused button does not become the window's default button.
    b->setAutoDefault(false);
    return b;
}

} // namespace

QString InvoiceWindow::caption() {
    return QStringLiteral("セイカル[Vorelleアプリ]");
}

// All three panels are built first, so every widget pointer exists before settings are filled in.
// After that come the registration frame, the list and a fresh document. Last, a document left
// unsaved at the previous end replaces the fresh one.
InvoiceWindow::InvoiceWindow(const InvoiceWindowFolders& folders, Dialogs& dialogs, QWidget* parent)
    : QMainWindow(parent), folders_(folders), dialogs_(dialogs), store_(folders.rootFolder) {
    setWindowTitle(caption());
    auto* splitter = new QSplitter(this);
    splitter->addWidget(makeListPanel());
    auto* right = new QWidget(splitter);
    auto* rightLayout = new QVBoxLayout(right);
    rightLayout->addWidget(makeDocumentForm(), 1);
    rightLayout->addWidget(makeIssuerPanel());
    splitter->addWidget(right);
    splitter->setStretchFactor(1, 1);
    setCentralWidget(splitter);
    resize(1180, 760);

    const InvoiceSettings settings = loadSettings(folders_.perUserFolder);
    // Set while the saved settings go into the widgets, so signals such as the rounding change do
    // not reckon totals for a half-built form.
    filling_ = true;
    issuerName_->setText(settings.issuer.name);
    issuerAddress_->setText(settings.issuer.address);
    issuerPhone_->setText(settings.issuer.phone);
    registration_->setText(settings.issuer.registration);
    // The combo's items are added in the Rounding order Down, HalfUp, Up, which makes the index
    // and the enum value the same.
    rounding_->setCurrentIndex(int(settings.rounding));
    paper_->setCurrentIndex(settings.a5 ? 1 : 0);
    // The saved printer is chosen only when it is still installed; otherwise the default printer
    // stays selected.
    if (printer_->findText(settings.printer) >= 0)
        printer_->setCurrentText(settings.printer);
    filling_ = false;
    markRegistration();
    refreshList();
    newDocument();
    restoreUnsavedDocument();
}

InvoiceWindow::~InvoiceWindow() = default;

QWidget* InvoiceWindow::makeListPanel() {
    auto* panel = new QWidget(this);
    auto* layout = new QVBoxLayout(panel);
    layout->addWidget(new QLabel(QStringLiteral("保存した帳票"), panel));
    list_ = new QTreeWidget(panel);
    list_->setObjectName(QStringLiteral("documentList"));
    list_->setHeaderLabels({QStringLiteral("番号"), QStringLiteral("種類"), QStringLiteral("日付"),
                            QStringLiteral("宛先")});
    list_->setRootIsDecorated(false);
    list_->setSortingEnabled(false);
    layout->addWidget(list_, 1);
    auto* buttons = new QHBoxLayout;
    auto* fresh = button(QStringLiteral("新規"), panel);
    auto* open = button(QStringLiteral("開く"), panel);
    auto* copy = button(QStringLiteral("複製"), panel);
    auto* remove = button(QStringLiteral("削除"), panel);
    copy->setToolTip(QStringLiteral("選んだ帳票を元に、新しい番号の帳票を作ります"));
    for (QPushButton* b : {fresh, open, copy, remove})
        buttons->addWidget(b);
    layout->addLayout(buttons);
    // Returns the number kept under Qt::UserRole in the selected item's first column, or 0 when
    // nothing is selected. Every action below ignores 0.
    auto chosen = [this]() -> int {
        const QTreeWidgetItem* item = list_->currentItem();
        return item != nullptr ? item->data(0, Qt::UserRole).toInt() : 0;
    };
    // A new document replaces the form only after the user may leave the current one.
    connect(fresh, &QPushButton::clicked, this, [this] {
        if (mayLeaveDocument())
            newDocument();
    });
    connect(open, &QPushButton::clicked, this, [this, chosen] {
        if (chosen() > 0)
            openDocument(chosen());
    });
    // Activating a row (double click or Enter) opens it like the open button does.
    connect(list_, &QTreeWidget::itemActivated, this, [this, chosen] {
        if (chosen() > 0)
            openDocument(chosen());
    });
    connect(copy, &QPushButton::clicked, this, [this, chosen] {
        if (chosen() > 0)
            copyDocument(chosen());
    });
    // Deleting does not ask about the document in the form; deleteDocument asks its own question.
    connect(remove, &QPushButton::clicked, this, [this, chosen] {
        if (chosen() > 0)
            deleteDocument(chosen());
    });
    panel->setMinimumWidth(320);
    return panel;
}

QWidget* InvoiceWindow::makeDocumentForm() {
    auto* form = new QWidget(this);
    auto* layout = new QVBoxLayout(form);

    auto* head = new QHBoxLayout;
    kind_ = new QComboBox(form);
    kind_->setObjectName(QStringLiteral("kind"));
    // Added in DeliveryNote, Invoice order, so the index converts directly to DocumentKind and
    // back.
    kind_->addItems({kindCaption(DocumentKind::DeliveryNote), kindCaption(DocumentKind::Invoice)});
    number_ = new QLineEdit(form);
    number_->setObjectName(QStringLiteral("number"));
    number_->setMaximumWidth(90);
    issued_ = new QDateEdit(form);
    issued_->setObjectName(QStringLiteral("issued"));
    issued_->setDisplayFormat(QStringLiteral("yyyy年M月d日"));
    issued_->setCalendarPopup(true);
    head->addWidget(new QLabel(QStringLiteral("種類"), form));
    head->addWidget(kind_);
    head->addWidget(new QLabel(QStringLiteral("番号"), form));
    head->addWidget(number_);
    head->addWidget(new QLabel(QStringLiteral("発行日"), form));
    head->addWidget(issued_);
    head->addStretch();
    layout->addLayout(head);

    auto* to = new QGroupBox(QStringLiteral("宛先"), form);
    auto* toLayout = new QFormLayout(to);
    postalCode_ = new QLineEdit(to);
    postalCode_->setObjectName(QStringLiteral("postalCode"));
    postalCode_->setMaximumWidth(120);
    address1_ = new QLineEdit(to);
    address1_->setObjectName(QStringLiteral("address1"));
    address2_ = new QLineEdit(to);
    address2_->setObjectName(QStringLiteral("address2"));
    name_ = new QLineEdit(to);
    name_->setObjectName(QStringLiteral("name"));
    honorific_ = new QComboBox(to);
    honorific_->setObjectName(QStringLiteral("honorific"));
    // The same rule applies here: index 0 is Sama and index 1 is Onchu, as showDocument and
    // currentDocument convert them.
    honorific_->addItems({honorificCaption(Honorific::Sama), honorificCaption(Honorific::Onchu)});
    phone_ = new QLineEdit(to);
    phone_->setObjectName(QStringLiteral("phone"));
    phone_->setMaximumWidth(200);
    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(name_, 1);
    nameRow->addWidget(honorific_);
    toLayout->addRow(QStringLiteral("〒"), postalCode_);
    toLayout->addRow(QStringLiteral("住所"), address1_);
    toLayout->addRow(QString(), address2_);
    toLayout->addRow(QStringLiteral("名前"), nameRow);
    toLayout->addRow(QStringLiteral("電話"), phone_);
    layout->addWidget(to);

    auto* issuerRow = new QHBoxLayout;
    issuerRow->addWidget(new QLabel(QStringLiteral("発行者"), form));
    documentIssuerText_ = new QLabel(form);
    documentIssuerText_->setObjectName(QStringLiteral("documentIssuer"));
    documentIssuerText_->setTextFormat(Qt::PlainText);
    documentIssuerText_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    issuerRow->addWidget(documentIssuerText_, 1);
    takeCurrentIssuer_ = button(QStringLiteral("設定の発行者にする"), form);
    takeCurrentIssuer_->setObjectName(QStringLiteral("takeCurrentIssuer"));
    takeCurrentIssuer_->setToolTip(
        QStringLiteral("この帳票の発行者を、下の発行者の設定に置き換えます"));
    issuerRow->addWidget(takeCurrentIssuer_);
    layout->addLayout(issuerRow);

    lineTable_ = new QTableWidget(0, 6, form);
    lineTable_->setObjectName(QStringLiteral("lines"));
    lineTable_->setHorizontalHeaderLabels({QStringLiteral("品名"), QStringLiteral("数量"),
                                           QStringLiteral("単位"), QStringLiteral("単価"),
                                           QStringLiteral("税率"), QStringLiteral("金額")});
    lineTable_->horizontalHeader()->setSectionResizeMode(ItemColumn, QHeaderView::Stretch);
    for (int c : {QuantityColumn, UnitColumn, PriceColumn, RateColumn, AmountColumn})
        lineTable_->setColumnWidth(c, c == UnitColumn ? 60 : 100);
    layout->addWidget(lineTable_, 1);
    auto* lineButtons = new QHBoxLayout;
    auto* add = button(QStringLiteral("行を追加"), form);
    auto* remove = button(QStringLiteral("行を削除"), form);
    lineButtons->addWidget(add);
    lineButtons->addWidget(remove);
    lineButtons->addStretch();
    totals_ = new QLabel(form);
    totals_->setObjectName(QStringLiteral("totals"));
    totals_->setAlignment(Qt::AlignRight | Qt::AlignTop);
    totals_->setTextFormat(Qt::PlainText);
    layout->addLayout(lineButtons);
    // A line per rate, the total and a note: room for them all, so the table does not jump
    // as the second rate comes in.
    totals_->setMinimumHeight(totals_->fontMetrics().lineSpacing() * 4 + 4);
    layout->addWidget(totals_);

    auto* bottom = new QHBoxLayout;
    auto* remarksBox = new QVBoxLayout;
    remarksBox->addWidget(new QLabel(QStringLiteral("備考"), form));
    remarks_ = new QPlainTextEdit(form);
    remarks_->setObjectName(QStringLiteral("remarks"));
    remarks_->setMaximumHeight(70);
    remarksBox->addWidget(remarks_);
    bottom->addLayout(remarksBox, 1);
    invoicePart_ = new QGroupBox(QStringLiteral("請求書"), form);
    auto* invoiceLayout = new QFormLayout(invoicePart_);
    due_ = new QDateEdit(invoicePart_);
    due_->setObjectName(QStringLiteral("due"));
    due_->setDisplayFormat(QStringLiteral("yyyy年M月d日"));
    due_->setCalendarPopup(true);
    account_ = new QComboBox(invoicePart_);
    account_->setObjectName(QStringLiteral("bankAccount"));
    account_->setEditable(true);
    account_->setMinimumWidth(260);
    account_->setToolTip(QStringLiteral("ハコリオ・マネリオと共用の口座番号一覧から選べます"));
    invoiceLayout->addRow(QStringLiteral("お支払期限"), due_);
    invoiceLayout->addRow(QStringLiteral("お振込先"), account_);
    bottom->addWidget(invoicePart_);
    layout->addLayout(bottom);

    // A change of kind enables or disables the invoice part, which holds the due date and the
    // account.
    connect(kind_, &QComboBox::currentIndexChanged, this, &InvoiceWindow::kindChanged);
    connect(takeCurrentIssuer_, &QPushButton::clicked, this, &InvoiceWindow::takeCurrentIssuer);
    connect(add, &QPushButton::clicked, this, [this] { addLine(); });
    connect(remove, &QPushButton::clicked, this, &InvoiceWindow::removeLine);
    connect(lineTable_, &QTableWidget::cellChanged, this, [this](int row, int column) {
        // Amount cells are written by refreshTotals itself, and changes made while filling_ is set
        // come from code. Only a user's edit in any other column re-marks the row and re-reckons
        // the totals.
        if (!filling_ && column != AmountColumn) {
            markLine(row);
            refreshTotals();
        }
    });
    return form;
}

QWidget* InvoiceWindow::makeIssuerPanel() {
    auto* panel = new QGroupBox(QStringLiteral("発行者（新しい帳票に使い、次回も使います）"), this);
    auto* layout = new QGridLayout(panel);
    issuerName_ = new QLineEdit(panel);
    issuerName_->setObjectName(QStringLiteral("issuerName"));
    issuerAddress_ = new QLineEdit(panel);
    issuerAddress_->setObjectName(QStringLiteral("issuerAddress"));
    issuerPhone_ = new QLineEdit(panel);
    issuerPhone_->setObjectName(QStringLiteral("issuerPhone"));
    registration_ = new QLineEdit(panel);
    registration_->setObjectName(QStringLiteral("registration"));
    registration_->setPlaceholderText(QStringLiteral("T1234567890123"));
    rounding_ = new QComboBox(panel);
    rounding_->setObjectName(QStringLiteral("rounding"));
    // This order must stay in step with the Rounding values, because the index is converted to
    // Rounding wherever it is read.
    for (Rounding r : {Rounding::Down, Rounding::HalfUp, Rounding::Up})
        rounding_->addItem(roundingCaption(r));
    paper_ = new QComboBox(panel);
    paper_->setObjectName(QStringLiteral("paper"));
    paper_->addItems({QStringLiteral("A4"), QStringLiteral("A5")});
    printer_ = new QComboBox(panel);
    printer_->setObjectName(QStringLiteral("printer"));
    printer_->addItems(installedPrinterNames());
    // The default printer is preselected; the constructor later picks the saved one if it is
    // installed.
    printer_->setCurrentText(defaultPrinterName());

    layout->addWidget(new QLabel(QStringLiteral("名前"), panel), 0, 0);
    layout->addWidget(issuerName_, 0, 1);
    layout->addWidget(new QLabel(QStringLiteral("電話"), panel), 0, 2);
    layout->addWidget(issuerPhone_, 0, 3);
    layout->addWidget(new QLabel(QStringLiteral("住所"), panel), 1, 0);
    layout->addWidget(issuerAddress_, 1, 1);
    layout->addWidget(new QLabel(QStringLiteral("登録番号"), panel), 1, 2);
    layout->addWidget(registration_, 1, 3);
    auto* choices = new QHBoxLayout;
    choices->addWidget(new QLabel(QStringLiteral("消費税の端数"), panel));
    choices->addWidget(rounding_);
    choices->addWidget(new QLabel(QStringLiteral("用紙"), panel));
    choices->addWidget(paper_);
    choices->addWidget(new QLabel(QStringLiteral("プリンター"), panel));
    choices->addWidget(printer_, 1);
    auto* save = button(QStringLiteral("保存"), panel);
    save->setObjectName(QStringLiteral("save"));
    auto* preview = button(QStringLiteral("プレビュー"), panel);
    auto* print = button(QStringLiteral("印刷"), panel);
    print->setObjectName(QStringLiteral("print"));
    choices->addWidget(save);
    choices->addWidget(preview);
    choices->addWidget(print);
    layout->addLayout(choices, 2, 0, 1, 4);

    // Each change of the registration re-marks it. All four issuer edits refresh the issuer line,
    // which follows them only while the document does not keep its own issuer.
    connect(registration_, &QLineEdit::textChanged, this, &InvoiceWindow::markRegistration);
    for (QLineEdit* edit : {issuerName_, issuerAddress_, issuerPhone_, registration_})
        connect(edit, &QLineEdit::textChanged, this, &InvoiceWindow::refreshIssuer);
    // Rounding changes line amounts and tax, so the totals are reckoned again.
    connect(rounding_, &QComboBox::currentIndexChanged, this, &InvoiceWindow::refreshTotals);
    connect(save, &QPushButton::clicked, this, &InvoiceWindow::saveDocument);
    connect(preview, &QPushButton::clicked, this, &InvoiceWindow::showPreview);
    connect(print, &QPushButton::clicked, this, &InvoiceWindow::printCurrent);
    return panel;
}

void InvoiceWindow::markRegistration() {
    const auto read = readRegistrationNumber(registration_->text());
    // Only a number read as Invalid gets the red frame and the tooltip; any other form clears
    // both.
    const bool wrong = read.form == RegistrationNumber::Form::Invalid;
    registration_->setStyleSheet(wrong ? invalidFrame : QString());
    registration_->setToolTip(
        wrong ? QStringLiteral("登録番号は「T」と13桁の数字です（例 T1234567890123）。"
                               "この形でない番号は印刷されません")
              : QString());
}

Issuer InvoiceWindow::settingsIssuer() const {
    // Each field is trimmed, in the order name, address, phone, registration.
    return {issuerName_->text().trimmed(), issuerAddress_->text().trimmed(),
            issuerPhone_->text().trimmed(), registration_->text().trimmed()};
}

void InvoiceWindow::refreshIssuer() {
    // Returns until both the form's issuer label and the settings panel's name field exist.
    if (documentIssuerText_ == nullptr || issuerName_ == nullptr)
        return;
    const Issuer issuer = keepsItsIssuer_ ? documentIssuer_ : settingsIssuer();
    QStringList parts;
    for (const QString& part : {issuer.name, issuer.address})
        if (!part.isEmpty())
            parts.append(part);
    if (!issuer.phone.isEmpty())
        parts.append(QStringLiteral("TEL ") + issuer.phone);
    if (!issuer.registration.isEmpty())
        parts.append(QStringLiteral("登録番号 ") + issuer.registration);
    documentIssuerText_->setText(parts.isEmpty() ? QStringLiteral("（なし）")
                                                 : parts.join(QStringLiteral("　")));
    documentIssuerText_->setToolTip(
        keepsItsIssuer_ ? QStringLiteral("保存したときの発行者です。下の設定を変えても、"
                                         "この帳票の発行者は変わりません")
                        : QStringLiteral("下の発行者の設定です。保存すると、この帳票の発行者と"
                                         "して残ります"));
    // Enabled only when the document keeps its own issuer and that issuer differs from the
    // settings.
    takeCurrentIssuer_->setEnabled(keepsItsIssuer_ && documentIssuer_ != settingsIssuer());
}

void InvoiceWindow::takeCurrentIssuer() {
    // keepsItsIssuer_ stays true, so the document now keeps the settings' issuer. The form differs
    // from shownBytes_, so leaving it asks first.
    documentIssuer_ = settingsIssuer();
    refreshIssuer();
}

void InvoiceWindow::markLine(int row) {
    // The amount is worked out from the quantity and price texts with the rounding currently
    // chosen.
    const LineAmount amount =
        lineAmount(cellText(lineTable_, row, QuantityColumn),
                   cellText(lineTable_, row, PriceColumn), Rounding(rounding_->currentIndex()));
    // Only NotANumber and TooLarge mark the quantity and price cells; any other state clears their
    // colour and tooltip.
    const bool wrong = amount.state == LineAmount::State::NotANumber ||
                       amount.state == LineAmount::State::TooLarge;
    for (int c : {QuantityColumn, PriceColumn}) {
        if (QTableWidgetItem* item = lineTable_->item(row, c)) {
            item->setBackground(wrong ? colour::wrongRow : QBrush());
            item->setToolTip(wrong ? (amount.state == LineAmount::State::TooLarge
                                          ? QStringLiteral("金額が999,999,999円を超えます")
                                          : QStringLiteral("数として読めません（例 1,200 ￥500）"))
                                   : QString());
        }
    }
}

void InvoiceWindow::addLine(const DocumentLine& line) {
    // The caller's filling_ is restored at the end, so rows added by showDocument stay under its
    // filling and the cellChanged signals from setItem are ignored. When filling_ was already set,
    // the refreshTotals at the end returns at once, and showDocument reckons once when it has
    // finished.
    const bool wasFilling = filling_;
    filling_ = true;
    const int row = lineTable_->rowCount();
    lineTable_->insertRow(row);
    lineTable_->setItem(row, ItemColumn, new QTableWidgetItem(line.item));
    lineTable_->setItem(row, QuantityColumn, new QTableWidgetItem(line.quantity));
    lineTable_->setItem(row, UnitColumn, new QTableWidgetItem(line.unit));
    lineTable_->setItem(row, PriceColumn, new QTableWidgetItem(line.unitPrice));
    for (int c : {QuantityColumn, PriceColumn})
        lineTable_->item(row, c)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The combo box is parented to the table. Index 1 is the reduced rate and index 0 the standard
    // one, as currentDocument reads them.
    auto* rate = new QComboBox(lineTable_);
    rate->addItems({rateCaption(TaxRate::Standard), rateCaption(TaxRate::Reduced)});
    rate->setCurrentIndex(line.rate == TaxRate::Reduced ? 1 : 0);
    lineTable_->setCellWidget(row, RateColumn, rate);
    connect(rate, &QComboBox::currentIndexChanged, this, &InvoiceWindow::refreshTotals);
    auto* amount = new QTableWidgetItem;
    // Enabled and selectable but not editable: the amount is always computed.
    amount->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    amount->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lineTable_->setItem(row, AmountColumn, amount);
    filling_ = wasFilling;
    markLine(row);
    refreshTotals();
}

void InvoiceWindow::removeLine() {
    // With no current row nothing is removed, but the totals are still refreshed.
    const int row = lineTable_->currentRow();
    if (row >= 0)
        lineTable_->removeRow(row);
    refreshTotals();
}

void InvoiceWindow::refreshTotals() {
    if (filling_)
        return;
    // The totals are reckoned from the document as the form yields it, so they match what is saved
    // and printed.
    const Document document = currentDocument();
    const Reckoning reckoning = reckon(document);
    // Writing the amount cells fires cellChanged; filling_ makes the table's handler skip it.
    filling_ = true;
    // Rows stop at whichever is shorter, the table or the reckoned amounts. Every row has an
    // amount item from addLine.
    for (int row = 0; row < lineTable_->rowCount() && row < reckoning.lineAmounts.size(); ++row) {
        const LineAmount& amount = reckoning.lineAmounts[row];
        lineTable_->item(row, AmountColumn)
            ->setText(amount.state == LineAmount::State::Amount ? groupedYen(amount.yen)
                                                                : QString());
        // Marked again so that a rounding change also updates which cells are over the limit.
        markLine(row);
    }
    filling_ = false;
    QStringList shown;
    // There is one line per rate in the reckoning, then the tax-included total, then a note for an
    // over-limit total and one for rows left out.
    for (const RateTotal& part : reckoning.totals.rates) {
        shown.append(
            QStringLiteral("%1対象 %2円　消費税 %3円")
                .arg(rateCaption(part.rate), groupedYen(part.amounts), groupedYen(part.tax)));
    }
    shown.append(QStringLiteral("合計（税込） %1円").arg(groupedYen(reckoning.totals.total)));
    if (reckoning.totals.tooLarge)
        shown.append(QStringLiteral("合計が999,999,999円を超えています"));
    if (!reckoning.complete)
        shown.append(QStringLiteral("数として読めない行は合計に入っていません"));
    totals_->setText(shown.join(u'\n'));
}

QString InvoiceWindow::totalsText() const {
    return totals_->text();
}

void InvoiceWindow::kindChanged() {
    // The index is compared with the Invoice enum value, following the kind combo's item order.
    const bool invoice = kind_->currentIndex() == int(DocumentKind::Invoice);
    invoicePart_->setEnabled(invoice);
    // An invalid due date is filled in only for a user's switch to 請求書: the issue date plus the
    // saved settings' due days.
    if (invoice && !filling_ && !due_->date().isValid())
        due_->setDate(issued_->date().addDays(loadSettings(folders_.perUserFolder).dueDays));
}

int InvoiceWindow::chosenNumber() const {
    // Gives 0 when the text is not a valid number; saveDocument refuses to save 0.
    return readDocumentNumber(number_->text()).value_or(0);
}

Paper InvoiceWindow::chosenPaper() const {
    return paper_->currentIndex() == 1 ? Paper::A5 : Paper::A4;
}

Document InvoiceWindow::currentDocument() const {
    Document d;
    // The combo index is converted straight to the enum, by the item order set up in
    // makeDocumentForm.
    d.kind = DocumentKind(kind_->currentIndex());
    d.number = chosenNumber();
    d.issued = issued_->date();
    d.recipient = {postalCode_->text().trimmed(),         address1_->text().trimmed(),
                   address2_->text().trimmed(),           name_->text().trimmed(),
                   Honorific(honorific_->currentIndex()), phone_->text().trimmed()};
    // A document that keeps its own issuer shows and saves that issuer; otherwise it takes the
    // settings panel's.
    d.issuer = keepsItsIssuer_ ? documentIssuer_ : settingsIssuer();
    for (int row = 0; row < lineTable_->rowCount(); ++row) {
        const QComboBox* rate = rateBox(lineTable_, row);
        d.lines.append(
            {cellText(lineTable_, row, ItemColumn).trimmed(),
             cellText(lineTable_, row, QuantityColumn).trimmed(),
             cellText(lineTable_, row, UnitColumn).trimmed(),
             cellText(lineTable_, row, PriceColumn).trimmed(),
             rate != nullptr && rate->currentIndex() == 1 ? TaxRate::Reduced : TaxRate::Standard});
    }
    // The remarks are not trimmed, unlike the other fields.
    d.remarks = remarks_->toPlainText();
    d.rounding = Rounding(rounding_->currentIndex());
    // The due date and account are read only for 請求書. On a 納品書 they keep the Document defaults, so
    // editing them there does not count as a change for mayLeaveDocument.
    if (d.kind == DocumentKind::Invoice) {
        d.due = due_->date();
        d.bankAccount = account_->currentText().trimmed();
    }
    return d;
}

void InvoiceWindow::fillAccounts(const QString& current) {
    account_->clear();
    // An empty first entry allows no account. The rest come from the account file in the shared
    // account folder under the root.
    account_->addItem(QString());
    account_->addItems(
        readAccounts(QDir(sharedAccountFolder(folders_.rootFolder)).filePath(accountFileName())));
    // The combo is editable, so an account that is not in the list still shows as its text.
    account_->setCurrentText(current);
}

void InvoiceWindow::showDocument(const Document& d, bool keepsItsIssuer) {
    // documentIssuer_ is cleared unless the document keeps its own issuer.
    keepsItsIssuer_ = keepsItsIssuer;
    documentIssuer_ = keepsItsIssuer ? d.issuer : Issuer{};
    filling_ = true;
    kind_->setCurrentIndex(int(d.kind));
    number_->setText(QString::number(d.number));
    // A document without a valid issue date shows today.
    issued_->setDate(d.issued.isValid() ? d.issued : QDate::currentDate());
    postalCode_->setText(d.recipient.postalCode);
    address1_->setText(d.recipient.address1);
    address2_->setText(d.recipient.address2);
    name_->setText(d.recipient.name);
    honorific_->setCurrentIndex(int(d.recipient.honorific));
    phone_->setText(d.recipient.phone);
    // All rows are removed before the document's lines are added.
    lineTable_->setRowCount(0);
    for (const DocumentLine& line : d.lines)
        addLine(line);
    // Room to type the items of a fresh document.
    if (d.lines.isEmpty()) {
        for (int i = 0; i < 3; ++i)
            addLine();
    }
    remarks_->setPlainText(d.remarks);
    rounding_->setCurrentIndex(int(d.rounding));
    // An invalid due date becomes the issue date plus 30 days.
    due_->setDate(d.due.isValid() ? d.due : issued_->date().addDays(30));
    fillAccounts(d.bankAccount);
    filling_ = false;
    // Run after filling_ is cleared. due_ was set just above, so this only enables or disables the
    // invoice part.
    kindChanged();
    refreshTotals();
    refreshIssuer();
    // The baseline is taken from what the form yields back, not from d: trimmed text, the three
    // empty rows and the invoice-only fields. A document shown unchanged then compares equal.
    shownBytes_ = documentBytes(currentDocument());
    // Every shown document starts unsaved; openDocument and restoreUnsavedDocument set
    // savedNumber_ after this call.
    savedNumber_ = 0;
}

void InvoiceWindow::newDocument() {
    // The shown settings are used, so issuer, rounding and account edits not yet saved still apply
    // to the new document.
    const InvoiceSettings settings = shownSettings();
    // The kind currently chosen is kept; std::max turns an index of -1 into the first kind.
    const DocumentKind kind = DocumentKind(std::max(0, kind_->currentIndex()));
    Document d = documentFromHandOver(
        {}, kind, store_.nextFreeNumber(),
        {settings.issuer, settings.rounding, settings.dueDays, settings.bankAccount},
        QDate::currentDate());
    if (kind == DocumentKind::DeliveryNote)
        d.due = d.issued.addDays(settings.dueDays);
    showDocument(d);
}

void InvoiceWindow::takeUpWaybill() {
    const FileRead read = readWholeFile(waybillHandOverPath(folders_.perUserFolder));
    // The window comes forward before any message, so a warning is never hidden behind other
    // windows.
    setWindowState(windowState() & ~Qt::WindowMinimized);
    raise();
    activateWindow();
    if (read.result != FileReadResult::Read) {
        dialogs_.message(
            caption(),
            QStringLiteral("送り状から渡されたファイルを読めませんでした\r\n%1")
                .arg(QDir::toNativeSeparators(waybillHandOverPath(folders_.perUserFolder))),
            Dialogs::Icon::Warning, Dialogs::Buttons::Ok);
        return;
    }
    // The editor sends its key right after starting this program, which takes the file up at
    // its start as well: the same file once more, while its document is still untouched and
    // unsaved, changes nothing. Once that document is saved, the same waybill makes another
    // (the 請求書 after the 納品書).
    if (read.bytes == takenHandOver_ && savedNumber_ == 0 &&
        documentBytes(currentDocument()) == shownBytes_)
        return;
    // The same bytes with an edited or saved document get here and, after the question, make a new
    // document.
    if (!mayLeaveDocument())
        return;
    const InvoiceSettings settings = shownSettings();
    const Document d = documentFromHandOver(
        readWaybillHandOver(read.bytes), DocumentKind(std::max(0, kind_->currentIndex())),
        store_.nextFreeNumber(),
        {settings.issuer, settings.rounding, settings.dueDays, settings.bankAccount},
        QDate::currentDate());
    // The bytes are remembered only once the form is really replaced, so a refusal to leave does
    // not mark the file as taken up.
    takenHandOver_ = read.bytes;
    showDocument(d);
}

bool InvoiceWindow::mayLeaveDocument() {
    // An unchanged form may always be left.
    if (documentBytes(currentDocument()) == shownBytes_)
        return true;
    const auto answer = dialogs_.message(caption(), QStringLiteral("編集中の帳票を保存しますか？"),
                                         Dialogs::Icon::Question, Dialogs::Buttons::YesNo);
    // "No" leaves without saving. "Yes" leaves only when saving succeeds, so a failed or refused
    // save keeps the document in the form.
    return answer != Dialogs::Answer::Yes || saveDocument();
}

bool InvoiceWindow::saveDocument() {
    const Document d = currentDocument();
    // chosenNumber gives 0 for text that is not a valid number, and nothing is saved under 0.
    if (d.number <= 0) {
        dialogs_.message(
            caption(),
            QStringLiteral("番号は1から%1までの数にしてください").arg(largestDocumentNumber),
            Dialogs::Icon::Warning, Dialogs::Buttons::Ok);
        return false;
    }
    // Another document under the number would be lost without a word; the one opened (or saved
    // last) is this one and is simply saved again.
    if (d.number != savedNumber_ && store_.exists(d.number) &&
        dialogs_.message(
            caption(),
            QStringLiteral("番号 %1 の帳票はすでにあります。置き換えますか？").arg(d.number),
            Dialogs::Icon::Question, Dialogs::Buttons::YesNoDefaultNo) != Dialogs::Answer::Yes)
        return false;
    if (!store_.save(d)) {
        dialogs_.message(caption(),
                         QStringLiteral("帳票を保存できませんでした\r\n%1")
                             .arg(QDir::toNativeSeparators(store_.pathOf(d.number))),
                         Dialogs::Icon::Warning, Dialogs::Buttons::Ok);
        return false;
    }
    // The baseline becomes what was saved, so the form no longer counts as changed.
    shownBytes_ = documentBytes(d);
    savedNumber_ = d.number;
    // From now on the document is the one sent: its issuer stays as saved.
    documentIssuer_ = d.issuer;
    keepsItsIssuer_ = true;
    refreshIssuer();
    // Saving the document also keeps the issuer panel, rounding, paper, printer and account as
    // settings.
    keepSettings();
    refreshList();
    return true;
}

void InvoiceWindow::openDocument(int number) {
    if (!mayLeaveDocument())
        return;
    // The settings' issuer is passed along with the number to the store's load.
    const auto d = store_.load(number, settingsIssuer());
    if (!d) {
        dialogs_.message(caption(),
                         QStringLiteral("帳票を読めませんでした\r\n%1")
                             .arg(QDir::toNativeSeparators(store_.pathOf(number))),
                         Dialogs::Icon::Warning, Dialogs::Buttons::Ok);
        // The list is refreshed on failure, so it shows what the store holds now.
        refreshList();
        return;
    }
    showDocument(*d, true);
    // Set after showDocument, which resets it to 0; saving again under this number then does not
    // ask about replacing.
    savedNumber_ = number;
}

void InvoiceWindow::copyDocument(int number) {
    if (!mayLeaveDocument())
        return;
    auto d = store_.load(number);
    if (!d) {
        refreshList();
        return;
    }
    // The copy takes the next free number, today's date and the settings' issuer. keepsItsIssuer_
    // is false after showDocument, so the issuer keeps following the settings; for 請求書, the due
    // date follows the settings' days.
    d->number = store_.nextFreeNumber();
    d->issued = QDate::currentDate();
    d->issuer = settingsIssuer();
    if (d->kind == DocumentKind::Invoice)
        d->due = d->issued.addDays(shownSettings().dueDays);
    showDocument(*d);
    // A copy is a new document: it is not saved until the user saves it.
    shownBytes_.clear();
}

void InvoiceWindow::deleteDocument(int number) {
    // The default answer is No.
    if (dialogs_.message(caption(), QStringLiteral("番号 %1 の帳票を削除しますか？").arg(number),
                         Dialogs::Icon::Question,
                         Dialogs::Buttons::YesNoDefaultNo) != Dialogs::Answer::Yes)
        return;
    // The document in the form, if it is the one deleted, stays shown.
    if (!store_.remove(number)) {
        dialogs_.message(caption(), QStringLiteral("帳票を削除できませんでした"),
                         Dialogs::Icon::Warning, Dialogs::Buttons::Ok);
    }
    refreshList();
}

void InvoiceWindow::refreshList() {
    listed_ = store_.list();
    list_->clear();
    for (const ListedDocument& d : listed_) {
        auto* item = new QTreeWidgetItem(
            list_,
            {QStringLiteral("%1").arg(d.number, 6, 10, QLatin1Char('0')), kindCaption(d.kind),
             d.issued.toString(QStringLiteral("yyyy/MM/dd")), d.recipient});
        item->setData(0, Qt::UserRole, d.number);
    }
    // Only the first three columns fit their contents; the recipient column is left as the header
    // sizes it.
    for (int c = 0; c < 3; ++c)
        list_->resizeColumnToContents(c);
}

InvoiceSettings InvoiceWindow::shownSettings() const {
    // Starts from the saved file for values the window does not show, such as due days, then puts
    // the panel's choices over them.
    InvoiceSettings settings = loadSettings(folders_.perUserFolder);
    settings.issuer = settingsIssuer();
    settings.rounding = Rounding(rounding_->currentIndex());
    settings.a5 = paper_->currentIndex() == 1;
    settings.printer = printer_->currentText();
    // The account is taken from the form only for 請求書; otherwise the saved account stays. The null
    // check covers a call before the form exists.
    if (kind_ != nullptr && kind_->currentIndex() == int(DocumentKind::Invoice))
        settings.bankAccount = account_->currentText().trimmed();
    return settings;
}

void InvoiceWindow::keepSettings() {
    // Only a failure is shown to the user.
    if (!saveSettings(shownSettings(), folders_.perUserFolder)) {
        dialogs_.message(caption(),
                         QStringLiteral("発行者の設定を保存できませんでした\r\n%1")
                             .arg(QDir::toNativeSeparators(settingsPath(folders_.perUserFolder))),
                         Dialogs::Icon::Warning, Dialogs::Buttons::Ok);
    }
}

void InvoiceWindow::setPrinter(const QString& name) {
    // The name is selected only when the combo lists it.
    printer_->setCurrentText(name);
}

bool InvoiceWindow::printCurrent() {
    const Document d = currentDocument();
    const Reckoning reckoning = reckon(d);
    // An over-limit total is refused outright. Rows that cannot be read print only after the user
    // answers yes, with No as the default.
    if (reckoning.totals.tooLarge) {
        dialogs_.message(caption(), QStringLiteral("合計が999,999,999円を超えるため印刷できません"),
                         Dialogs::Icon::Warning, Dialogs::Buttons::Ok);
        return false;
    }
    if (!reckoning.complete &&
        dialogs_.message(caption(),
                         QStringLiteral("数として読めない行があります。その行の金額は合計に入り"
                                        "ません。印刷しますか？"),
                         Dialogs::Icon::Question,
                         Dialogs::Buttons::YesNoDefaultNo) != Dialogs::Answer::Yes)
        return false;
    const QString printer = printer_->currentText();
    const bool pdf = printer == builtInPdfPrinterName();
    // Each PDF print takes the first free name in the PDF folder. Other printers get an empty
    // path, which printDocument does not use.
    const QString path = pdf ? newDocumentPdfPath(folders_.pdfFolder, d) : QString();
    const DocumentPrinted printed = printDocument(d, chosenPaper(), printer, path);
    if (!printed.printed) {
        dialogs_.message(caption(),
                         QStringLiteral("印刷できませんでした\r\n%1").arg(printed.reason),
                         Dialogs::Icon::Warning, Dialogs::Buttons::Ok);
        return false;
    }
    // Settings are kept only after printing succeeds, so the chosen printer and paper are
    // remembered.
    keepSettings();
    if (pdf) {
        lastPdf_ = path;
        dialogs_.message(
            caption(),
            QStringLiteral("PDFファイルに印刷しました。\r\n%1").arg(QDir::toNativeSeparators(path)),
            Dialogs::Icon::Information, Dialogs::Buttons::Ok);
    }
    return true;
}

void InvoiceWindow::showPreview() {
    const Document d = currentDocument();
    const QList<DocumentPage> pages = layOutDocument(d, chosenPaper());
    QDialog dialog(this);
    dialog.setWindowTitle(QStringLiteral("プレビュー - ") + kindCaption(d.kind));
    auto* layout = new QVBoxLayout(&dialog);
    auto* scroll = new QScrollArea(&dialog);
    auto* sheets = new QWidget(scroll);
    auto* sheetLayout = new QVBoxLayout(sheets);
    // About the paper's own size on a usual screen.
    const double pixelsPerMm = logicalDpiX() / 25.4;
    for (const DocumentPage& page : pages) {
        auto* sheet = new QLabel(sheets);
        sheet->setPixmap(QPixmap::fromImage(pagePreview(page, chosenPaper(), pixelsPerMm)));
        sheet->setFrameShape(QFrame::Box);
        sheetLayout->addWidget(sheet);
    }
    scroll->setWidget(sheets);
    layout->addWidget(scroll, 1);
    auto* buttons = new QDialogButtonBox(&dialog);
    auto* print = buttons->addButton(QStringLiteral("印刷"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("閉じる"), QDialogButtonBox::RejectRole);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    connect(print, &QPushButton::clicked, &dialog, &QDialog::accept);
    // The dialog is as wide as the paper's width in pixels plus 60, and 760 pixels high.
    dialog.resize(int(paperSize(chosenPaper()).width_mm * pixelsPerMm) + 60, 760);
    // The dialog is modal, so printCurrent prints the same form that was previewed.
    if (dialog.exec() == QDialog::Accepted)
        printCurrent();
}

void InvoiceWindow::closeUnattended() {
    // The flag makes closeEvent keep the unsaved document without asking, instead of showing a
    // question nobody may answer.
    unattended_ = true;
    close();
}

void InvoiceWindow::restoreUnsavedDocument() {
    const QString path = unsavedDocumentPath(folders_.perUserFolder);
    const FileRead read = readWholeFile(path);
    // A missing or unreadable file leaves the new document in the form.
    if (read.result != FileReadResult::Read)
        return;
    const auto unsaved = readUnsavedDocument(read.bytes, settingsIssuer());
    // The file is removed only after its document has been read and shown; a file that cannot be
    // parsed stays where it is.
    if (!unsaved)
        return;
    showDocument(unsaved->document, unsaved->keepsItsIssuer);
    // The saved number is restored, so saving the document under its own number does not ask about
    // replacing it.
    savedNumber_ = unsaved->savedNumber;
    // Still unsaved: leaving it asks, as before the program was ended.
    shownBytes_.clear();
    // Removed so that the document is restored only once.
    QFile::remove(path);
}

void InvoiceWindow::keepUnsavedDocument() {
    const Document d = currentDocument();
    // Nothing is written for a form equal to what was last shown or saved.
    if (documentBytes(d) == shownBytes_)
        return;
    // Nobody is there to be told when this fails; the program is ending either way.
    [[maybe_unused]] const bool kept =
        ensurePerUserFolder(folders_.perUserFolder) &&
        writeWholeFile(unsavedDocumentPath(folders_.perUserFolder),
                       unsavedDocumentBytes({d, savedNumber_, keepsItsIssuer_}));
}

void InvoiceWindow::closeEvent(QCloseEvent* event) {
    // An unattended close asks nothing: the unsaved document and the settings are kept silently,
    // and the window closes.
    if (unattended_) {
        keepUnsavedDocument();
        [[maybe_unused]] const bool kept = saveSettings(shownSettings(), folders_.perUserFolder);
        event->accept();
        return;
    }
    // A refusal to leave, including a failed save after "Yes", keeps the window open.
    if (!mayLeaveDocument()) {
        event->ignore();
        return;
    }
    // A normal close keeps the settings and warns if that fails.
    keepSettings();
    event->accept();
}

} // namespace vr::invoice
