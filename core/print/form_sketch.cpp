/*
 * Turns a kind's print layout rows, in order, into sketch shapes. formSketch visits each row with
 * a RowShapes that shares the size in force by reference, so font-size, fitted, multi-line and run
 * rows change the em used by later rows. Each shape sits at the row's point plus the layout
 * origin. It is named after its field's display name or, for a mark, its button. A kind without a
 * print layout gives no shapes.
 */
#include "core/print/form_sketch.h"

#include "core/kind/editor_kind.h"

#include <QRegularExpression>

#include <algorithm>
#include <variant>

namespace vr {

namespace {

// Points to millimetres: 72 pt and 25.4 mm to the inch, so a 10 pt em is about 3.53 mm.
double em_mm(double size_pt) {
    return size_pt * 25.4 / 72;
}

QString markName(const QList<GroupSpec>& groups, int group, int button) {
    if (group < 0 || group >= groups.size() || button < 0 ||
        button >= groups[group].buttons.size()) {
        // An out-of-range group or button index gives an empty name, so a mark with more places
        // than its group has buttons still appears, unnamed.
        return {};
    }
    const ButtonSpec& shown = groups[group].buttons[button];
    QString name = shown.caption.isEmpty() ? shown.labelBelow : shown.caption;
    // Without the blanks and line breaks that lay the caption out on its button.
    name.remove(QRegularExpression(QStringLiteral("[\\s\\x{3000}]")));
    return name;
}

// The shapes of one row; the size in force follows the rows as the print engine's does.
struct RowShapes {
    const EditorKind& kind;
    PointMm origin;
    // Shared with formSketch's loop, so what one row's visitor assigns here is the size the next
    // row's visitor starts with.
    double& size_pt;
    QList<SketchShape>& out;

    QString nameOf(int field) const {
        return field >= 0 && field < kind.fields.size() ? kind.fields[field].displayName
                                                        : QString();
    }
    void add(SketchShape::Kind shape, PointMm at, double width_mm, double height_mm, int field,
             const QString& name) const {
        out.append({shape,
                    {at.x_mm + origin.x_mm, at.y_mm + origin.y_mm, width_mm, height_mm},
                    field,
                    name});
    }
    void box(PointMm at, int field) const {
        add(SketchShape::Kind::Box, at, em_mm(size_pt), em_mm(size_pt), field, nameOf(field));
    }
    void room(PointMm at, double width_mm, int field) const {
        // A row without a width limit (0 or below) gets a one-em box in place of a room.
        if (width_mm > 0) {
            add(SketchShape::Kind::Room, at, width_mm, em_mm(size_pt), field, nameOf(field));
        } else {
            box(at, field);
        }
    }
    // Lines that follow one another, one em apart: the printer's line spacing is a little more
    // than the em, so each line starts inside its own room.
    void stacked(PointMm at, double width_mm, const QList<int>& fields) const {
        for (qsizetype i = 0; i < fields.size(); ++i) {
            room({at.x_mm, at.y_mm + i * em_mm(size_pt)}, width_mm, fields[i]);
        }
    }

    void operator()(const FontSizeRow& row) const { size_pt = row.size_pt; }
    void operator()(const TextRow& row) const { room(row.at, row.widthLimit_mm, row.field); }
    void operator()(const FullWidthTextRow& row) const {
        room(row.at, row.widthLimit_mm, row.field);
    }
    void operator()(const RightAlignedTextRow& row) const {
        room(row.at, row.widthLimit_mm, row.field);
    }
    void operator()(const FittedTextRow& row) const {
        size_pt = row.startSize_pt;
        room(row.at, row.widthLimit_mm, row.field);
    }
    void operator()(const FittedLinesRow& row) const {
        size_pt = row.startSize_pt;
        if (row.placement == FittedLinesRow::Placement::Stacked) {
            // Stacked lines all start from the first point; an empty list gives a
            // default-constructed point.
            stacked(row.at.value(0), row.widthLimit_mm, row.fields);
            return;
        }
        // Fields and points are paired by index; whatever the longer list has beyond the shorter
        // is left out.
        for (qsizetype i = 0; i < row.fields.size() && i < row.at.size(); ++i) {
            room(row.at[i], row.widthLimit_mm, row.fields[i]);
        }
    }
    void operator()(const StackedLinesRow& row) const {
        stacked(row.at, row.widthLimit_mm, row.fields);
    }
    void operator()(const MultiLineTextRow& row) const {
        size_pt = row.startSize_pt;
        add(SketchShape::Kind::Room, {row.x_mm, row.bandTop_mm}, row.widthLimit_mm,
            row.bandHeight_mm, row.field, nameOf(row.field));
    }
    void operator()(const HyphenSplitTextRow& row) const {
        // The room spans from the whole text's x to the cell's right edge; with no edge the width
        // is 0, so it becomes a one-em box.
        room({row.wholeX_mm, row.y_mm}, row.rightEdge_mm > 0 ? row.rightEdge_mm - row.wholeX_mm : 0,
             row.field);
    }
    void operator()(const BoxedCharactersRow& row) const {
        for (const BoxGroup& group : row.groups) {
            for (int i = 0; i < group.count; ++i) {
                box({group.firstX_mm + i * group.pitch_mm, row.y_mm}, row.field);
            }
        }
    }
    void operator()(const RightAlignedBoxesRow& row) const {
        for (int i = 0; i < row.count; ++i) {
            box({row.at.x_mm + i * row.pitch_mm, row.at.y_mm}, row.field);
        }
    }
    void operator()(const CharacterRunRow& row) const {
        if (row.size_pt > 0) {
            size_pt = row.size_pt;
        }
        // One box per character the field can take; a field out of range or with maxLength 0 still
        // gets one box.
        const int typed =
            row.field >= 0 && row.field < kind.fields.size() ? kind.fields[row.field].maxLength : 0;
        const int count = std::max(typed, 1);
        for (int i = 0; i < count; ++i) {
            // Example: wrapAfter 3 with 5 boxes puts indexes 0 to 2 at steps 0 to 2 and indexes 3
            // and 4 at steps 0 and 1, wrapStep_mm lower.
            const bool wrapped = row.wrapAfter > 0 && i >= row.wrapAfter;
            const int step = wrapped ? i - row.wrapAfter : i;
            box({row.at.x_mm + step * row.pitch_mm, row.at.y_mm + (wrapped ? row.wrapStep_mm : 0)},
                row.field);
        }
    }
    void marks(const QString& mark, const QList<PointMm>& places, const QList<GroupSpec>& groups,
               int group) const {
        // Any mark other than "○" is sketched as a tick.
        const SketchShape::Kind shape =
            mark == QStringLiteral("○") ? SketchShape::Kind::Circle : SketchShape::Kind::Tick;
        for (int i = 0; i < places.size(); ++i) {
            // Field -1 makes the shape a mark; its name comes from the button with the place's
            // index.
            add(shape, places[i], em_mm(size_pt), em_mm(size_pt), -1, markName(groups, group, i));
        }
    }
    void operator()(const CheckMarkRow& row) const {
        marks(row.mark, row.boxAt, kind.checkGroups, row.group);
    }
    void operator()(const OptionMarkRow& row) const {
        marks(row.mark, row.optionAt, kind.optionGroups, row.group);
    }
};

} // namespace

QList<SketchShape> formSketch(const EditorKind& kind) {
    QList<SketchShape> shapes;
    if (!kind.printLayout) {
        return shapes;
    }
    // No size is in force before the first row that sets one, so boxes and rooms ahead of it are
    // zero high.
    double size_pt = 0;
    for (const LayoutRow& row : kind.printLayout->rows) {
        std::visit(RowShapes{kind, kind.printLayout->origin, size_pt, shapes}, row);
    }
    return shapes;
}

} // namespace vr
