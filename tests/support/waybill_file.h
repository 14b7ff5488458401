#pragma once
#include "core/model/waybill_model.h"

#include <QString>

namespace vr::test {

// Fills a waybill from a test file written in the form's own control names, one setting a line,
// applied in order so that the kind's rules run as they do for the user:
//   Text1(0) = 100-8926      a field
//   Option2 = 6              the selected button of an option group
//   Check1(3) = 1            a check box
//   TextIchi(0) = 1.5        the down offset; TextIchi(1) the right offset; TextM the copies
// Blank lines and lines starting with # are skipped. Returns the first line it cannot apply.
QString applyWaybillFile(WaybillModel& model, const QString& path);

} // namespace vr::test
