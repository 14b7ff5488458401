#include "cod/amount_rule.h"

#include "cod/cod_kind.h"
#include "core/model/waybill_model.h"
#include "core/text/numbers.h"

namespace vr::cod {

namespace {
constexpr double stampDutyThreshold = 50000;
constexpr double stampDuty = 200;

// Nothing is remitted before there is an amount to collect: an empty collection amount leaves
// the remittance empty whatever 200円 says, so a waybill started with only the sender and the
// account kept never shows a remittance of -200. A collection amount that is no number ("1.5万")
// is marked in its field and leaves the remittance empty too, rather than a 0 that would print.
bool noCollection(const WaybillModel& model) {
    return text::readAmount(model.field(CollectionAmount)).state !=
           text::TypedAmount::State::Number;
}

void setRemittance(WaybillModel& model, double value) {
    model.setField(RemittanceAmount, noCollection(model) ? QString() : text::plainDecimal(value));
}
} // namespace

void applyAmountRule(WaybillModel& model, int changedField) {
    if (changedField != CollectionAmount && changedField != TaxAmount)
        return;
    const double collection = text::amountValue(model.field(CollectionAmount));
    const double tax = text::amountValue(model.field(TaxAmount));
    if (collection - tax < stampDutyThreshold) {
        model.setCheck(Check2, 0, 0);
        setRemittance(model, collection);
    } else {
        model.setCheck(Check2, 0, 1);
        setRemittance(model, collection - stampDuty);
    }
}

void applyStampDutyStep(WaybillModel& model, int group, int box) {
    if (group != Check2 || box != 0)
        return;
    const double collection = text::amountValue(model.field(CollectionAmount));
    setRemittance(model, model.check(Check2, 0) ? collection - stampDuty : collection);
}

} // namespace vr::cod
