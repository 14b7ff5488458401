#pragma once
#include "companions/names/book/address_entry.h"

#include <QDialog>

class QLineEdit;

namespace vr::names {

// The form of one address: one box per part of the record, each held to its typing limit.
class AddressForm : public QDialog {
    Q_OBJECT
public:
    AddressForm(const QString& title, const AddressEntry& entry, QWidget* parent = nullptr);
    AddressEntry entry() const;

private:
    QLineEdit* boxes_[partCount] = {};
};

} // namespace vr::names
