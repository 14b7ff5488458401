#include "companions/names/ui/address_form.h"

#include "platform/widgets/dialogs.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

namespace vr::names {

AddressForm::AddressForm(const QString& title, const AddressEntry& entry, QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(title);
    auto* layout = new QFormLayout(this);
    for (const PartSpec& spec : partSpecs()) {
        auto* box = new QLineEdit(entry[spec.part], this);
        box->setObjectName(spec.id);
        box->setMaxLength(spec.maxLength);
        box->setMinimumWidth(spec.maxLength > 20 ? 360 : 140);
        box->setToolTip(QStringLiteral("%1文字まで").arg(spec.maxLength));
        layout->addRow(spec.caption, box);
        boxes_[int(spec.part)] = box;
    }
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(QStringLiteral("保存"), QDialogButtonBox::AcceptRole)->setDefault(true);
    buttons->addButton(Dialogs::cancelText(), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addRow(buttons);
}

AddressEntry AddressForm::entry() const {
    AddressEntry entry;
    for (const PartSpec& spec : partSpecs())
        entry[spec.part] = oneLine(boxes_[int(spec.part)]->text());
    return entry;
}

} // namespace vr::names
