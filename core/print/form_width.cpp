/*
 * Finds how far right a print layout reaches and, from that, the paper width a fresh settings file
 * starts with. layoutRightEdge_mm visits each row with a RowRightEdge that shares the size in
 * force by reference, takes the largest right end and adds the origin's x. freshPaperWidth_mm
 * rounds that up to whole millimetres, never below the carrier's form width.
 */
#include "core/print/form_width.h"

#include "core/kind/editor_kind.h"

#include <algorithm>
#include <cmath>
#include <variant>

namespace vr {

namespace {

// A full-width character (a kanji, "○", "レ") is one em wide.
double em_mm(double size_pt) {
    return size_pt * 25.4 / 72;
}

// The right end of one row at offsets 0, before the layout origin; the size in force follows the
// rows as the print engine's does.
struct RowRightEdge {
    const QList<FieldSpec>& fields;
    double& size_pt;

    // One full-width character at the size in force; before any size is set, this adds nothing.
    double oneCharacterAt(double x_mm) const { return x_mm + em_mm(size_pt); }
    double limitedAt(double x_mm, double widthLimit_mm) const {
        return widthLimit_mm > 0 ? x_mm + widthLimit_mm : oneCharacterAt(x_mm);
    }

    double operator()(const FontSizeRow& row) const {
        size_pt = row.size_pt;
        // A font-size row prints nothing, so its 0 never raises the maximum.
        return 0;
    }
    double operator()(const TextRow& row) const {
        return limitedAt(row.at.x_mm, row.widthLimit_mm);
    }
    double operator()(const FullWidthTextRow& row) const {
        return limitedAt(row.at.x_mm, row.widthLimit_mm);
    }
    double operator()(const RightAlignedTextRow& row) const {
        return limitedAt(row.at.x_mm, row.widthLimit_mm);
    }
    double operator()(const FittedTextRow& row) const {
        size_pt = row.startSize_pt;
        // Fitted and multi-line rows add their width limit as it stands, with no one-em fallback
        // when it is 0.
        return row.at.x_mm + row.widthLimit_mm;
    }
    double operator()(const FittedLinesRow& row) const {
        size_pt = row.startSize_pt;
        double right = 0;
        for (const PointMm& at : row.at) {
            right = std::max(right, at.x_mm + row.widthLimit_mm);
        }
        return right;
    }
    double operator()(const StackedLinesRow& row) const {
        return limitedAt(row.at.x_mm, row.widthLimit_mm);
    }
    double operator()(const MultiLineTextRow& row) const {
        size_pt = row.startSize_pt;
        return row.x_mm + row.widthLimit_mm;
    }
    double operator()(const HyphenSplitTextRow& row) const {
        // Without a cell edge the row ends one em after the third piece's x; the whole text's
        // place is not considered.
        return row.rightEdge_mm > 0 ? row.rightEdge_mm : oneCharacterAt(row.partX_mm[2]);
    }
    double operator()(const BoxedCharactersRow& row) const {
        double right = 0;
        for (const BoxGroup& group : row.groups) {
            right = std::max(right,
                             oneCharacterAt(group.firstX_mm + group.pitch_mm * (group.count - 1)));
        }
        return right;
    }
    double operator()(const RightAlignedBoxesRow& row) const {
        return oneCharacterAt(row.at.x_mm + row.pitch_mm * (row.count - 1));
    }
    double operator()(const CharacterRunRow& row) const {
        if (row.size_pt > 0) {
            size_pt = row.size_pt;
        }
        const int typed =
            row.field >= 0 && row.field < fields.size() ? fields[row.field].maxLength : 0;
        // A wrapped run is only as wide as its first line: wrapAfter 4 with maxLength 10 gives 4
        // boxes, while maxLength 2 gives 2.
        const int perRow =
            row.wrapAfter > 0 ? std::min(row.wrapAfter, std::max(typed, 1)) : std::max(typed, 1);
        return oneCharacterAt(row.at.x_mm + row.pitch_mm * (perRow - 1));
    }
    double operator()(const CheckMarkRow& row) const {
        double right = 0;
        for (const PointMm& at : row.boxAt) {
            right = std::max(right, oneCharacterAt(at.x_mm));
        }
        return right;
    }
    double operator()(const OptionMarkRow& row) const {
        double right = 0;
        for (const PointMm& at : row.optionAt) {
            right = std::max(right, oneCharacterAt(at.x_mm));
        }
        return right;
    }
};

} // namespace

double layoutRightEdge_mm(const PrintLayout& layout, const QList<FieldSpec>& fields) {
    double size_pt = 0;
    double right = 0;
    for (const LayoutRow& row : layout.rows) {
        right = std::max(right, std::visit(RowRightEdge{fields, size_pt}, row));
    }
    return right + layout.origin.x_mm;
}

double freshPaperWidth_mm(const PrintLayout& layout, const QList<FieldSpec>& fields) {
    // A hair above a whole millimetre is rounding in the layout's figures, not a millimetre more.
    constexpr double rounding_mm = 0.01;
    // Example: a right edge of 223.004 mm gives ceil(222.994) = 223, and 223.5 gives 224; anything
    // under 220 gives 220.
    return std::max(carrierFormWidth_mm,
                    std::ceil(layoutRightEdge_mm(layout, fields) - rounding_mm));
}

} // namespace vr
