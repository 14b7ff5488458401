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
    // An empty field still goes to printWithin unless the row asks to skip it.
    if (row.onlyIfNotEmpty && text.isEmpty()) {
        return;
    }
    printWithin(text, row.at, row.widthLimit_mm);
}

void RowPrinter::operator()(const FullWidthTextRow& row) {
    printWithin(text::toFullWidth(field(row.field)), row.at, row.widthLimit_mm);
}

void RowPrinter::operator()(const RightAlignedTextRow& row) {
    // Right aligned by padding: with 6 positions, "42" prints as four blanks and "42"; a longer
    // field keeps its last 6 characters.
    const QString padded = QString(row.positions, QLatin1Char(' ')) + field(row.field);
    printWithin(padded.right(row.positions), row.at, row.widthLimit_mm);
}

void RowPrinter::operator()(const FittedTextRow& row) {
    const QString text = field(row.field);
    // The fitted size stays in force for the rows after this one.
    setSize(fittedSize(measurer_, {text}, row.startSize_pt, row.widthLimit_mm));
    printAt(text, row.at);
}

void RowPrinter::operator()(const FittedLinesRow& row) {
    QStringList lines;
    for (int index : row.fields) {
        lines << field(index);
    }
    setSize(fittedSize(measurer_, lines, row.startSize_pt, row.widthLimit_mm));
    for (int i = 0; i < lines.size(); ++i) {
        // Stacked lines take only the first point and go below one another at its x; otherwise
        // line i takes point i, and a missing point is QList::value's default-constructed one.
        if (row.placement == FittedLinesRow::Placement::Stacked && i > 0) {
            printBelow(lines[i], row.at.value(0).x_mm);
        } else {
            printAt(lines[i], row.at.value(i));
        }
    }
}

void RowPrinter::operator()(const StackedLinesRow& row) {
    QStringList lines;
    for (int index : row.fields) {
        lines << field(index);
    }
    // This size holds only for these lines: it is set when it differs and size_pt_ restored after,
    // so later rows print at the size in force.
    const double size = sizeWithin(lines, row.widthLimit_mm);
    if (size != size_pt_) {
        surface_.setFontSize(size);
    }
    for (int i = 0; i < lines.size(); ++i) {
        if (i == 0) {
            printAt(lines[i], row.at);
        } else {
            printBelow(lines[i], row.at.x_mm);
        }
    }
    if (size != size_pt_) {
        surface_.setFontSize(size_pt_);
    }
}

void RowPrinter::operator()(const MultiLineTextRow& row) {
    const QString text = field(row.field);
    // An empty field prints nothing and leaves the size in force as it was.
    if (text.isEmpty()) {
        return;
    }
    const QStringList parts = text.split(lineSeparator());
    const double size =
        fittedSize(measurer_, parts, row.startSize_pt, row.widthLimit_mm, row.heightLimit_mm);
    setSize(size);
    // Centred in the band by the height of the block as measured at the size it prints in.
    const double blockHeight = measurer_.measure(parts, size).height_mm;
    // A block 8 mm high in a band from 10 mm, 20 mm high, starts at 10 + (20 − 8) / 2 = 16 mm.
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
    const auto room = [&row](double from_mm, double to_mm) {
        // A right edge of 0 or less gives a width limit of 0, which printWithin takes as none.
        return row.rightEdge_mm > 0 ? to_mm - from_mm : 0.0;
    };
    // With no hyphen mark or only one, the whole text prints at wholeX. With two or more it splits
    // at the first and last: "03-1234-5678" gives "03", "1234", "5678", and hyphens between those
    // two stay in the middle part.
    if (first < 0 || first == last) {
        printWithin(text::toFullWidth(text), {row.wholeX_mm, row.y_mm},
                    room(row.wholeX_mm, row.rightEdge_mm));
        return;
    }
    const QString parts[3] = {text.left(first), text.mid(first + 1, last - first - 1),
                              text.mid(last + 1)};
    for (int i = 0; i < 3; ++i) {
        // Each part may reach to where the next part starts; the last may reach the right edge.
        const double ends = i < 2 ? row.partX_mm[i + 1] : row.rightEdge_mm;
        printWithin(text::toFullWidth(parts[i]), {row.partX_mm[i], row.y_mm},
                    room(row.partX_mm[i], ends));
    }
}

} // namespace vr
