#pragma once
#include "core/print/layout_rows.h"
#include "core/print/print_surface.h"
#include "core/print/text_measurer.h"

namespace vr {

class WaybillModel;

// Prints layout rows of one copy: reads each row's source from the waybill as it is at that
// moment and places it shifted by the layout origin plus the print offsets.
class RowPrinter {
public:
    RowPrinter(const WaybillModel& model, PrintSurface& surface, const TextMeasurer& measurer,
               PointMm shift);

    void print(const LayoutRow& row);

    void operator()(const FontSizeRow& row);
    void operator()(const TextRow& row);
    void operator()(const FullWidthTextRow& row);
    void operator()(const RightAlignedTextRow& row);
    void operator()(const FittedTextRow& row);
    void operator()(const FittedLinesRow& row);
    void operator()(const StackedLinesRow& row);
    void operator()(const MultiLineTextRow& row);
    void operator()(const HyphenSplitTextRow& row);
    void operator()(const BoxedCharactersRow& row);
    void operator()(const RightAlignedBoxesRow& row);
    void operator()(const CharacterRunRow& row);
    void operator()(const CheckMarkRow& row);
    void operator()(const OptionMarkRow& row);

private:
    QString field(int index) const;
    // At a point of the layout, moved by the origin and the offsets.
    void printAt(const QString& text, PointMm at);
    // At x of the layout, on the line after the last print (which already carries the offsets).
    void printBelow(const QString& text, double x_mm);

    const WaybillModel& model_;
    PrintSurface& surface_;
    const TextMeasurer& measurer_;
    PointMm shift_;
};

} // namespace vr
