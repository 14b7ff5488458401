/*
 * Turns each layout row into surface calls through its operator() overloads. It keeps the size set
 * by the last size row and shifts every point by the layout origin plus the offsets. Amount fields
 * are read through field(), which reduces them to digits.
 */
#include "core/print/row_printer.h"

#include "core/kind/editor_kind.h"
#include "core/model/waybill_model.h"
#include "core/print/measuring.h"
#include "core/print/printed_amount.h"

namespace vr {

RowPrinter::RowPrinter(const WaybillModel& model, PrintSurface& surface,
                       const TextMeasurer& measurer, PointMm shift)
    : model_(model), surface_(surface), measurer_(measurer), shift_(shift) {}

void RowPrinter::print(const LayoutRow& row) {
    // Dispatches to the operator() overload that matches the row's type.
    std::visit(*this, row);
}

QString RowPrinter::field(int index) const {
    const QString typed = model_.field(index);
    // An amount goes on paper as the number it is read as, whatever row prints it.
    const QList<FieldSpec>& specs = model_.kind().fields;
    // An index outside the kind's fields is returned as typed, with no amount conversion.
    if (index >= 0 && index < specs.size() && specs[index].content == FieldContent::Amount)
        return printedAmount(typed);
    return typed;
}

void RowPrinter::printAt(const QString& text, PointMm at) {
    surface_.drawText(text, at + shift_);
}

void RowPrinter::printBelow(const QString& text, double x_mm) {
    // Only x is shifted here, because the surface's line end already includes the shift of the
    // text printed before.
    surface_.drawText(text, {x_mm + shift_.x_mm, surface_.lineEndY_mm()});
}

void RowPrinter::setSize(double size_pt) {
    // Kept so that printWithin can return to the row size after printing a text at a smaller
    // fitted size.
    size_pt_ = size_pt;
    surface_.setFontSize(size_pt);
}

double RowPrinter::sizeWithin(const QStringList& lines, double widthLimit_mm) const {
    // A non-positive limit, or no size set yet, means the text is not fitted and keeps the current
    // size.
    if (widthLimit_mm <= 0 || size_pt_ <= 0) {
        return size_pt_;
    }
    return fittedSize(measurer_, lines, size_pt_, widthLimit_mm);
}

void RowPrinter::printWithin(const QString& text, PointMm at, double widthLimit_mm) {
    const double size = sizeWithin({text}, widthLimit_mm);
    // When the text already fits, no extra size ops are emitted.
    if (size == size_pt_) {
        printAt(text, at);
        return;
    }
    surface_.setFontSize(size);
    printAt(text, at);
    // Restores the row size so that the following texts are not left at the fitted size.
    surface_.setFontSize(size_pt_);
}

void RowPrinter::operator()(const FontSizeRow& row) {
    setSize(row.size_pt);
}

void RowPrinter::operator()(const CheckMarkRow& row) {
    for (int box = 0; box < row.boxAt.size(); ++box) {
        // Any non-zero check value counts as ticked, and each ticked box gets the mark at its own
        // point.
        if (model_.check(row.group, box) != 0) {
            printAt(row.mark, row.boxAt[box]);
        }
    }
}

void RowPrinter::operator()(const OptionMarkRow& row) {
    const int selected = model_.selectedOption(row.group);
    // A selection outside the row's points, such as -1, prints nothing.
    if (selected >= 0 && selected < row.optionAt.size()) {
        printAt(row.mark, row.optionAt[selected]);
    }
}

} // namespace vr
