/*
 * Turns the copies box into a copy count, then prints the page mark and every layout row once per
 * copy, starting a new page before each copy after the first. One RowPrinter, with the layout
 * origin plus the typed offsets as its shift, serves all copies. The optional carryOn can stop the
 * run after any copy.
 */
#include "core/print/print_engine.h"

#include "core/model/waybill_model.h"
#include "core/print/row_printer.h"
#include "core/text/numbers.h"

#include <climits>
#include <cmath>

namespace vr {

// A count beyond int is clamped rather than converted out of range; no printer gets that far.
int copiesToPrint(const QString& copiesText) {
    // With the default rounding mode, nearbyint sends halves to the even number: "2.5" gives 2 and
    // "3.5" gives 4.
    const double rounded = std::nearbyint(text::leadingNumber(copiesText));
    // Written as a negation so that a NaN also fails the test and gives 0 copies.
    if (!(rounded >= 1)) {
        return 0;
    }
    return rounded >= double(INT_MAX) ? INT_MAX : int(rounded);
}

void printPageMark(PrintSurface& surface) {
    surface.drawLine({0, 0}, {1, 1});
}

int printOneWaybill(const WaybillModel& model, const PrintLayout& layout, PrintSurface& surface,
                    const TextMeasurer& measurer, const std::function<bool()>& carryOn) {
    const double right = text::typedNumber(model.setting(Setting::OffsetRight));
    const double down = text::typedNumber(model.setting(Setting::OffsetDown));
    const int copies = copiesToPrint(model.setting(Setting::Copies));

    // The shift is fixed here, so an offset changed during the run does not move later copies.
    RowPrinter printer(model, surface, measurer, layout.origin + PointMm{right, down});
    for (int copy = 1; copy <= copies; ++copy) {
        if (copy > 1) {
            surface.newPage();
        }
        printPageMark(surface);
        for (const LayoutRow& row : layout.rows) {
            printer.print(row);
        }
        // Asked only after a copy is complete, so the returned count includes the copy just
        // printed.
        if (carryOn && !carryOn()) {
            return copy;
        }
    }
    return copies;
}

} // namespace vr
