#pragma once

namespace vr {
class WaybillModel;
}

namespace vr::cod {

// Keeps the remittance amount and the 200円 stamp box in step with the collection and tax
// amounts: a remittance of 50,000円 or more carries a 200円 revenue stamp that the carrier
// keeps back from the amount it remits.
void applyAmountRule(WaybillModel& model, int changedField);

// Ticking or clearing 200円 by hand recomputes the remittance from the collection amount.
void applyStampDutyStep(WaybillModel& model, int group, int box);

} // namespace vr::cod
