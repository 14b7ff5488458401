#pragma once
#include "core/print/print_layout.h"
#include "core/print/print_surface.h"
#include "core/print/text_measurer.h"

#include <QString>

#include <functional>

namespace vr {

class WaybillModel;

// Prints the waybill as many times as the copies box says (its value rounded to the nearest
// whole number, halves to the even one), starting a new page before every copy after the first.
// Every page begins with the page mark. The offsets and the copies are read once, at the start;
// every field, option and check as each row needs it.
//
// A print run is the caller's: the print set-up, then this once or more with surface.newPage()
// between waybills, then surface.end(). This leaves the last page and the document open.
//
// carryOn, when given, is asked after every printed copy whether to go on; false leaves the copies
// after it unprinted (a run the user stopped). Returns the copies printed.
int printOneWaybill(const WaybillModel& model, const PrintLayout& layout, PrintSurface& surface,
                    const TextMeasurer& measurer, const std::function<bool()>& carryOn = {});

// The copies the copies box asks for: its value rounded to the nearest whole number, halves to
// the even one; 0 below one.
int copiesToPrint(const QString& copiesText);

// The diagonal stroke from (0, 0) to (1, 1) mm, in neither the layout origin nor the offsets,
// that opens every page, so the printer always has output at the paper's corner.
void printPageMark(PrintSurface& surface);

} // namespace vr
