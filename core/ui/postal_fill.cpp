#include "core/ui/postal_fill.h"

#include "core/model/waybill_model.h"
#include "core/ui/select_all_edit.h"
#include "core/ui/waybill_view.h"

#include <QDir>

namespace vr {

PostalFill::PostalFill(WaybillModel& model, WaybillView& view, const QString& programFolder,
                       QObject* parent)
    : QObject(parent), model_(model), view_(view),
      listPath_(QDir(programFolder).filePath(postal::postalListFileName())) {
    const FieldRoles& roles = model_.kind().roles;
    for (const AddressBlock* block : {&roles.recipient, &roles.sender}) {
        // Connected after the view's own Enter handling: the focus has moved on when the line
        // is filled.
        if (SelectAllEdit* box = view_.field(block->postalCode))
            connect(box, &SelectAllEdit::enterPressed, this, [this, block] { fill(*block); });
    }
}

void PostalFill::fill(const AddressBlock& block) {
    const int line = block.addressLines.value(0, -1);
    if (line < 0 || !model_.field(line).isEmpty())
        return;
    const auto digits = postal::codeDigits(model_.field(block.postalCode));
    if (!digits || digits->size() != 7)
        return;
    if (!list_)
        list_ = std::make_unique<postal::PostalList>(postal::PostalList::load(listPath_));
    const QString address = list_->addressForCode(*digits);
    if (address.isEmpty())
        return;
    {
        // Filled in, the line is the result's and no typing of the user's: typing on after it is
        // a step of its own.
        const UndoableStep step(model_, QStringLiteral("〒"));
        model_.setField(line, address);
    }
    // Landed on the line, the user goes on with the house number after the filled words.
    if (SelectAllEdit* edit = view_.field(line); edit && edit->hasFocus()) {
        edit->deselect();
        edit->setCursorPosition(int(edit->text().size()));
    }
}

} // namespace vr
