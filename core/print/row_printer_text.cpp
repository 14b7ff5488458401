// The primitives that print a field's text in one piece or in lines.
#include "core/print/measuring.h"
#include "core/print/row_printer.h"
#include "core/text/width.h"

namespace vr {

namespace {

// The two characters backslash and n, which the item name is typed with between its lines.
const QString& lineSeparator() {
    static const QString separator = QStringLiteral("\\n");
    return separator;
}

} // namespace

void RowPrinter::operator()(const TextRow& row) {
    const QString text = field(row.field);
    if (row.onlyIfNotEmpty && text.isEmpty()) {
        return;
    }
    printAt(text, row.at);
}

void RowPrinter::operator()(const FullWidthTextRow& row) {
    printAt(text::toFullWidth(field(row.field)), row.at);
}

void RowPrinter::operator()(const RightAlignedTextRow& row) {
    const QString padded = QString(row.positions, QLatin1Char(' ')) + field(row.field);
    printAt(padded.right(row.positions), row.at);
}

void RowPrinter::operator()(const FittedTextRow& row) {
    const QString text = field(row.field);
    surface_.setFontSize(fittedSize(measurer_, {text}, row.startSize_pt, row.widthLimit_mm));
    printAt(text, row.at);
}

void RowPrinter::operator()(const FittedLinesRow& row) {
    QStringList lines;
    for (int index : row.fields) {
        lines << field(index);
    }
    surface_.setFontSize(fittedSize(measurer_, lines, row.startSize_pt, row.widthLimit_mm));
    for (int i = 0; i < lines.size(); ++i) {
        if (row.placement == FittedLinesRow::Placement::Stacked && i > 0) {
            printBelow(lines[i], row.at.value(0).x_mm);
        } else {
            printAt(lines[i], row.at.value(i));
        }
    }
}

void RowPrinter::operator()(const StackedLinesRow& row) {
    for (int i = 0; i < row.fields.size(); ++i) {
        if (i == 0) {
            printAt(field(row.fields[i]), row.at);
        } else {
            printBelow(field(row.fields[i]), row.at.x_mm);
        }
    }
}

void RowPrinter::operator()(const MultiLineTextRow& row) {
    const QString text = field(row.field);
    if (text.isEmpty()) {
        return;
    }
    const QStringList parts = text.split(lineSeparator());
    const double size =
        fittedSize(measurer_, parts, row.startSize_pt, row.widthLimit_mm, row.heightLimit_mm);
    surface_.setFontSize(size);
    // Centred in the band by the height of the block as measured at the size it prints in.
    const double blockHeight = measurer_.measure(parts, size).height_mm;
    const double top = row.bandTop_mm + (row.bandHeight_mm - blockHeight) / 2;
    printAt(parts.first(), {row.x_mm, top});
    for (qsizetype i = 1; i < parts.size(); ++i) {
        printBelow(parts[i], row.x_mm);
    }
}

void RowPrinter::operator()(const HyphenSplitTextRow& row) {
    const QString text = field(row.field);
    // Any of the hyphen marks splits, as an input method may give a full-width one or "ー".
    qsizetype first = -1;
    qsizetype last = -1;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (isHyphenMark(text.at(i))) {
            if (first < 0)
                first = i;
            last = i;
        }
    }
    if (first < 0 || first == last) {
        printAt(text::toFullWidth(text), {row.wholeX_mm, row.y_mm});
        return;
    }
    const QString parts[3] = {text.left(first), text.mid(first + 1, last - first - 1),
                              text.mid(last + 1)};
    for (int i = 0; i < 3; ++i) {
        printAt(text::toFullWidth(parts[i]), {row.partX_mm[i], row.y_mm});
    }
}

} // namespace vr
