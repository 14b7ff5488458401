#pragma once
#include "core/print/point_mm.h"
#include "core/print/print_surface.h"
#include "core/print/text_measurer.h"

#include <QList>
#include <QString>

#include <optional>

namespace vr {

struct EditorKind;
class WaybillModel;

// The carrier's continuous form is this high; the sheet's left ruler runs its whole height.
inline constexpr double carrierFormHeight_mm = 127;

// The print offsets as the settings panel holds them: right (+) or left (-), down (+) or up (-).
struct OffsetsMm {
    double right_mm = 0;
    double down_mm = 0;
};

// The offsets the waybill prints at, read from their boxes as the print engine reads them.
OffsetsMm offsetsInForce(const WaybillModel& model);

// A cross the calibration sheet prints at one of the form's reference places.
struct CalibrationCross {
    QString name; // the field whose box the cross marks, as the form names it
    PointMm at;   // where the field's text begins at offsets 0, from the printable area's corner
};

// The calibration sheet of a kind (印字位置の調整): crosses at the reference places of the kind's
// print layout (its far left, far right, top and bottom, and the recipient's postal code), each
// labelled with its place in millimetres, and millimetre rulers along the top and the left edge.
// Held against the carrier's form, each cross shows how far the print lands from its box.
struct CalibrationSheet {
    QList<CalibrationCross> crosses;
    double rulerWidth_mm = 0;  // the top ruler runs from 0 to here
    double rulerHeight_mm = 0; // the left ruler likewise, downwards
};

// Built from the kind's print layout: the places are the layout's own, so the sheet never
// disagrees with where the waybill prints.
CalibrationSheet calibrationSheet(const EditorKind& kind);

// The label a cross carries under its field's name: its place at offsets 0.
QString crossPlaceText(PointMm at);

// Prints the sheet on one page, moved by the offsets exactly as the waybill's rows are: the page
// mark, the rulers, each cross with its label, and a title with the offsets in force. A label
// stands beside its cross and never on its arms.
void printCalibrationSheet(const CalibrationSheet& sheet, OffsetsMm offsets, PrintSurface& surface,
                           const TextMeasurer& measurer);

// Half the length of a cross's arm: the cross spans its place by this much every way.
inline constexpr double crossArm_mm = 4;

// What the calibration dialog works out. Offsets are kept to a tenth of a millimetre, as the user
// reads them off a ruler.
//
// The print must move right by right_mm and down by down_mm (a cross landed that far left of and
// above its box): the new offsets.
OffsetsMm shiftedOffsets(OffsetsMm current, double right_mm, double down_mm);

// The place of a cross's box read off the sheet's rulers, against the place the cross states.
struct CrossReading {
    PointMm stated;
    PointMm measured;
};

// The new offsets from the readings of two (or more) crosses: the mean of their shifts. None when
// there is no reading, or when the shifts disagree by more than `disagreement_mm` (a misread
// ruler, or paper fed askew, which no offset corrects).
inline constexpr double readingsDisagreement_mm = 2;
std::optional<OffsetsMm> offsetsFromReadings(OffsetsMm current,
                                             const QList<CrossReading>& readings);

// An offset as its box shows it: the plain decimal of its tenth of a millimetre ("1.5", "-2",
// "0").
QString offsetText(double mm);

} // namespace vr
