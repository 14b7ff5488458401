#pragma once
#include "core/print/cleaning.h"
#include "core/print/point_mm.h"

#include <QList>
#include <QString>

#include <array>
#include <limits>
#include <variant>

// The print primitives: the vocabulary that every kind's print layout is written in. A row names
// its source (a field index, a check group or an option group), its place in millimetres before
// the layout origin and the print offsets, and the primitive's own parameters. Sizes are points.

namespace vr {

// How a field's text reaches the paper.
enum class PrintedAs {
    Typed,
    // A money amount: the plain half-width digits it is read as ("¥12,000" and "５００００" print
    // 12000 and 50000), so a digit box never holds a comma and the value is not shifted; a text
    // that is no number prints nothing. Every field the kind's table calls an amount prints so
    // in any row.
    Amount,
};

// Sets the font size for the rows that follow.
struct FontSizeRow {
    double size_pt = 0;
};

// The field's text in one piece at the size in force. A text wider than `widthLimit_mm` (when
// above 0: the room before the next printed thing to its right) prints shrunk to fit, as a fitted
// row would, and the size in force stays as it was for the rows after it; a text that fits keeps
// the size in force.
struct TextRow {
    int field = -1;
    PointMm at;
    bool onlyIfNotEmpty = false;
    double widthLimit_mm = 0;
};

// As TextRow, after half-width digits, letters, symbols, blanks and katakana became full-width.
struct FullWidthTextRow {
    int field = -1;
    PointMm at;
    double widthLimit_mm = 0; // as TextRow's
};

// The text left-padded with blanks to `positions` characters and cut to its last `positions`, in
// one piece: with a proportional typeface it lines up only as well as the blank's width allows.
struct RightAlignedTextRow {
    int field = -1;
    PointMm at;
    int positions = 0;
    double widthLimit_mm = 0; // as TextRow's, the padding blanks included
};

// Shrunk in one proportional step to the width limit when wider; never enlarged. The size it ends
// with stays in force for the rows after it.
struct FittedTextRow {
    int field = -1;
    PointMm at;
    double startSize_pt = 0;
    double widthLimit_mm = 0;
};

// Two or three lines of one party measured together as one block, so that the widest of them
// fits; all print at that common size.
struct FittedLinesRow {
    enum class Placement {
        OwnPoints, // line i at at[i]
        Stacked,   // line 1 at at[0], every later line one line height below the one before
    };
    QList<int> fields;
    QList<PointMm> at;
    Placement placement = Placement::OwnPoints;
    double startSize_pt = 0;
    double widthLimit_mm = 0;
};

// The first field at the point, every following one at the same x one line height lower. Lines
// wider than `widthLimit_mm` (when above 0) print together at the size at which the widest fits;
// the size in force stays as it was for the rows after it.
struct StackedLinesRow {
    QList<int> fields;
    PointMm at;
    double widthLimit_mm = 0;
};

// A run of the form's digit boxes, left to right.
struct BoxGroup {
    double firstX_mm = 0;
    double pitch_mm = 0;
    int count = 0;
};

// One character per box, left-aligned: cleaned, right-padded with blanks to the number of boxes,
// characters beyond the last box dropped; each character printed alone at its box's x.
struct BoxedCharactersRow {
    int field = -1;
    double y_mm = 0;
    QList<BoxGroup> groups;
    Cleaning cleaning = Cleaning::None;
    bool fullWidth = false; // each character converted to full-width before printing
};

// One character per box, right-aligned: left-padded with blanks to `count` and cut to the last
// `count` characters, so an amount too long for its boxes loses its leading characters.
struct RightAlignedBoxesRow {
    int field = -1;
    PointMm at;
    int count = 0;
    double pitch_mm = 0;
    PrintedAs printedAs = PrintedAs::Typed;
};

// Every character printed alone, one pitch apart, without padding or cut. From the character
// with index `wrapAfter` on (when it is above 0) the run continues on a second row `wrapStep_mm`
// lower, again from the row's x.
struct CharacterRunRow {
    int field = -1;
    PointMm at;
    double pitch_mm = 0;
    double size_pt = 0; // above 0: set before printing; 0: the size in force
    Cleaning cleaning = Cleaning::None;
    int wrapAfter = 0;
    double wrapStep_mm = 0;
};

// A mark ("レ", "○") at boxAt[box] for every ticked box of the check group; a box without a
// place is never marked.
struct CheckMarkRow {
    int group = -1;
    QString mark;
    QList<PointMm> boxAt;
};

// The mark at optionAt[selected] for the group's selected option; nothing when none is selected
// or the selected option has no place on the paper.
struct OptionMarkRow {
    int group = -1;
    QString mark;
    QList<PointMm> optionAt;
};

// A phone split at its first and last hyphen mark ("-", "－", "‐", "ー", "ｰ" alike) into three
// full-width pieces at partX; with fewer than two marks the whole text, full-width, at wholeX.
// The outer marks are not printed.
struct HyphenSplitTextRow {
    int field = -1;
    double y_mm = 0;
    double wholeX_mm = 0;
    std::array<double, 3> partX_mm{};
    // Where the phone's cell ends (when above 0): the whole text must end there, each piece
    // before the next piece's x and the last before this; a wider one prints shrunk to fit, as
    // TextRow's width limit does.
    double rightEdge_mm = 0;
};

// Only when not empty: parts separated by the two characters "\n", fitted to the width and then
// the height limit, printed one under the other and centred as a block in a band.
struct MultiLineTextRow {
    int field = -1;
    double x_mm = 0;
    double bandTop_mm = 0;
    double bandHeight_mm = 0;
    double startSize_pt = 0;
    double widthLimit_mm = 0;
    double heightLimit_mm = std::numeric_limits<double>::infinity();
};

using LayoutRow = std::variant<FontSizeRow, TextRow, FullWidthTextRow, RightAlignedTextRow,
                               FittedTextRow, FittedLinesRow, StackedLinesRow, BoxedCharactersRow,
                               RightAlignedBoxesRow, CharacterRunRow, CheckMarkRow, OptionMarkRow,
                               HyphenSplitTextRow, MultiLineTextRow>;

} // namespace vr
