#include "core/print/print_engine.h"

#include "core/model/waybill_model.h"
#include "core/print/row_printer.h"
#include "core/text/numbers.h"

#include <climits>
#include <cmath>

namespace vr {

namespace {

// Nearest whole number, halves to the even one. A count beyond int is clamped rather than
// converted out of range; no printer gets that far anyway.
int copiesToPrint(const QString& copiesText) {
    const double rounded = std::nearbyint(text::leadingNumber(copiesText));
    if (!(rounded >= 1)) {
        return 0;
    }
    return rounded >= double(INT_MAX) ? INT_MAX : int(rounded);
}

} // namespace

void printPageMark(PrintSurface& surface) {
    surface.drawLine({0, 0}, {1, 1});
}

void printOneWaybill(const WaybillModel& model, const PrintLayout& layout, PrintSurface& surface,
                     const TextMeasurer& measurer) {
    const double right = text::leadingNumber(model.setting(Setting::OffsetRight));
    const double down = text::leadingNumber(model.setting(Setting::OffsetDown));
    const int copies = copiesToPrint(model.setting(Setting::Copies));

    RowPrinter printer(model, surface, measurer, layout.origin + PointMm{right, down});
    for (int copy = 1; copy <= copies; ++copy) {
        if (copy > 1) {
            surface.newPage();
        }
        printPageMark(surface);
        for (const LayoutRow& row : layout.rows) {
            printer.print(row);
        }
    }
}

} // namespace vr
