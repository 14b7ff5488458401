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
    // Sets the size for the rows that follow.
    void setSize(double size_pt);
    // The lines' size when they must fit a width limit (0: none) at the size in force.
    double sizeWithin(const QStringList& lines, double widthLimit_mm) const;
    // At a point of the layout, shrunk to the width limit when wider; the size in force stays.
    void printWithin(const QString& text, PointMm at, double widthLimit_mm);

    const WaybillModel& model_;
    PrintSurface& surface_;
    const TextMeasurer& measurer_;
    PointMm shift_;
    double size_pt_ = 0; // the size in force
};

} // namespace vr
