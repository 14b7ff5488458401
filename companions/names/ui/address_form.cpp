/*
 * Builds a modal form with one line edit per record part, in partColumns() order, and reads the
 * boxes back into an AddressEntry. The boxes_ array, indexed by each part's integer value, ties
 * the methods together: the constructor fills it, fillPostalResult writes into the postal-code and
 * first-address boxes, and entry() collects every box. fillPostalResult works only while the form
 * exists, and is called after the postal search has answered.
 */
#include "companions/names/ui/address_form.h"

#include "platform/widgets/dialogs.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

namespace vr::names {

AddressForm::AddressForm(const QString& title, const AddressEntry& entry,
                         std::function<void(const QString& postalCode)> postalSearch,
                         QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(title);
    auto* layout = new QFormLayout(this);
    for (const PartColumn& column : partColumns()) {
        auto* box = new QLineEdit(entry[column.part], this);
        box->setObjectName(column.id);
        box->setMaxLength(column.maxLength);
        // Parts allowed more than 20 characters get a wide box of 360 px and the rest get 140 px.
        // For example, a limit of 30 gives 360.
        box->setMinimumWidth(column.maxLength > 20 ? 360 : 140);
        box->setToolTip(QStringLiteral("%1文字まで").arg(column.maxLength));
        boxes_[int(column.part)] = box;
        // The search button appears only when a callback was given. The lambda keeps its own copy
        // of the callback and reads the box when clicked, so the search gets whatever is typed at
        // that moment.
        if (column.part == Part::PostalCode && postalSearch) {
            auto* row = new QHBoxLayout;
            row->addWidget(box);
            auto* search = new QPushButton(QStringLiteral("〒検索"), this);
            search->setObjectName(QStringLiteral("postalSearch"));
            // Not auto-default, so pressing Enter in a box goes to the default 保存 button rather
            // than starting a search.
            search->setAutoDefault(false);
            search->setToolTip(QStringLiteral("郵便番号から住所を入力します"));
            row->addWidget(search);
            connect(search, &QPushButton::clicked, this,
                    [box, postalSearch] { postalSearch(box->text()); });
            layout->addRow(column.caption, row);
        } else {
            layout->addRow(column.caption, box);
        }
    }
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(QStringLiteral("保存"), QDialogButtonBox::AcceptRole)->setDefault(true);
    buttons->addButton(Dialogs::cancelText(), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addRow(buttons);
}

void AddressForm::fillPostalResult(const QString& postalCode, const QString& address) {
    // Both answers are cut to their part's limit before they go in. Focus then moves to the second
    // address line, where the rest of the address is typed.
    boxes_[int(Part::PostalCode)]->setText(postalCode.left(partColumn(Part::PostalCode).maxLength));
    boxes_[int(Part::AddressLine1)]->setText(
        address.left(partColumn(Part::AddressLine1).maxLength));
    boxes_[int(Part::AddressLine2)]->setFocus();
}

AddressEntry AddressForm::entry() const {
    AddressEntry entry;
    // Every part is taken from its box through oneLine(), in column order, so the record always
    // has every part set.
    for (const PartColumn& column : partColumns())
        entry[column.part] = oneLine(boxes_[int(column.part)]->text());
    return entry;
}

} // namespace vr::names
