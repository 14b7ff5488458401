#include "cod/amount_rule.h"

#include "cod/cod_kind.h"
#include "core/model/waybill_model.h"
#include "core/text/numbers.h"

namespace vr::cod {

namespace {
constexpr double stampDutyThreshold = 50000;
constexpr double stampDuty = 200;
} // namespace

void applyAmountRule(WaybillModel& model, int changedField) {
    if (changedField != CollectionAmount && changedField != TaxAmount)
        return;
    const double collection = text::amountValue(model.field(CollectionAmount));
    const double tax = text::amountValue(model.field(TaxAmount));
    if (collection - tax < stampDutyThreshold) {
        model.setCheck(Check2, 0, 0);
        model.setField(RemittanceAmount, text::plainDecimal(collection));
    } else {
        model.setCheck(Check2, 0, 1);
        model.setField(RemittanceAmount, text::plainDecimal(collection - stampDuty));
    }
}

void applyStampDutyStep(WaybillModel& model, int group, int box) {
    if (group != Check2 || box != 0)
        return;
    const double collection = text::amountValue(model.field(CollectionAmount));
    const double remittance = model.check(Check2, 0) ? collection - stampDuty : collection;
    model.setField(RemittanceAmount, text::plainDecimal(remittance));
}

} // namespace vr::cod
