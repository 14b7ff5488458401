// The primitives that print a field one character at a time, into the form's boxes or at a pitch.
#include "core/print/printed_amount.h"
#include "core/print/row_printer.h"
#include "core/text/width.h"

namespace vr {

void RowPrinter::operator()(const BoxedCharactersRow& row) {
    int boxes = 0;
    for (const BoxGroup& group : row.groups) {
        boxes += group.count;
    }
    // Padded with blanks and cut to the box count, the text has one character per box: with groups
    // of 3 and 4 boxes, "AB" becomes "AB" and five blanks, and a ten-character field loses its
    // last three.
    const QString text =
        (cleaned(field(row.field), row.cleaning) + QString(boxes, QLatin1Char(' '))).left(boxes);
    qsizetype k = 0;
    for (const BoxGroup& group : row.groups) {
        // k runs on across groups, so the second group starts with the character after the first
        // group's last box.
        for (int box = 0; box < group.count; ++box, ++k) {
            const QString character = text.mid(k, 1);
            printAt(row.fullWidth ? text::toFullWidth(character) : character,
                    {group.firstX_mm + box * group.pitch_mm, row.y_mm});
        }
    }
}

void RowPrinter::operator()(const RightAlignedBoxesRow& row) {
    const QString typed = field(row.field);
    const QString shown = row.printedAs == PrintedAs::Amount ? printedAmount(typed) : typed;
    // Blanks in front, then the last count characters: count 5 turns "1200" into " 1200", and a
    // longer text keeps only its right end.
    const QString text = (QString(row.count, QLatin1Char(' ')) + shown).right(row.count);
    for (int k = 0; k < text.size(); ++k) {
        printAt(text.mid(k, 1), {row.at.x_mm + k * row.pitch_mm, row.at.y_mm});
    }
}

void RowPrinter::operator()(const CharacterRunRow& row) {
    if (row.size_pt > 0) {
        setSize(row.size_pt);
    }
    const QString text = cleaned(field(row.field), row.cleaning);
    for (int i = 0; i < text.size(); ++i) {
        // From wrapAfter on, characters go one wrapStep lower, restarting at column 0: with
        // wrapAfter 3, character 4 stands at column 1 of the second line; there is no third line.
        const bool wrapped = row.wrapAfter > 0 && i >= row.wrapAfter;
        const int column = wrapped ? i - row.wrapAfter : i;
        printAt(text.mid(i, 1), {row.at.x_mm + column * row.pitch_mm,
                                 row.at.y_mm + (wrapped ? row.wrapStep_mm : 0)});
    }
}

} // namespace vr
