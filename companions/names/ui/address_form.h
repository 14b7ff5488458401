#pragma once
#include "companions/names/book/address_entry.h"

#include <QDialog>

#include <functional>

class QLineEdit;

namespace vr::names {

// The form of one address: one box per part of the record, each held to its typing limit.
class AddressForm : public QDialog {
    Q_OBJECT
public:
    // With `postalSearch`, a button beside the postal code asks the postal-code search for the
    // code typed; without it there is no such button.
    AddressForm(const QString& title, const AddressEntry& entry,
                std::function<void(const QString& postalCode)> postalSearch = {},
                QWidget* parent = nullptr);
    AddressEntry entry() const;
    // The search's answer: its postal code and its address as the first address line.
    void fillPostalResult(const QString& postalCode, const QString& address);

private:
    QLineEdit* boxes_[partCount] = {};
};

} // namespace vr::names
