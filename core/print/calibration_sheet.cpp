/*
 * Builds a kind's calibration sheet, prints it, and turns ruler readings into new print offsets.
 * calibrationSheet picks the crosses from the kind's form sketch. printCalibrationSheet first
 * plans the sheet at offsets 0, reserving areas for cross arms, the title and each label, and only
 * then draws the rulers, skipping any tick or number that would meet a reserved area, then the
 * crosses, labels and title, all moved by the offsets. offsetsFromReadings averages each cross's
 * measured-minus-stated shift, and every offset is kept to a tenth of a millimetre.
 */
#include "core/print/calibration_sheet.h"

#include "core/kind/editor_kind.h"
#include "core/model/waybill_model.h"
#include "core/print/form_sketch.h"
#include "core/print/print_engine.h"
#include "core/text/numbers.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace vr {

namespace {

// Two reference places closer than this would print their crosses and labels over each other.
constexpr double crossesApart_mm = 10;

constexpr double labelSize_pt = 7;
constexpr double rulerNumberSize_pt = 6;
constexpr double titleSize_pt = 9;
// A label keeps clear of its cross's arms by this much.
constexpr double labelGap_mm = 1.5;

// Rounds to one decimal: 1.26 becomes 12.6, rounds to 13, giving 1.3. -0.04 rounds to -0.0, which
// compares equal to 0, so plain 0 is returned instead.
double tenth(double mm) {
    const double rounded = std::round(mm * 10) / 10;
    return rounded == 0 ? 0 : rounded; // never "-0"
}

// True on an empty list, so the first candidate place always gets its cross.
bool farFromAll(const QList<CalibrationCross>& crosses, PointMm at) {
    return std::ranges::all_of(crosses, [at](const CalibrationCross& c) {
        return std::hypot(c.at.x_mm - at.x_mm, c.at.y_mm - at.y_mm) >= crossesApart_mm;
    });
}

// A rectangle on the sheet, in millimetres at offsets 0.
struct Area {
    double left = 0, top = 0, right = 0, bottom = 0;
    // Strict comparisons: two areas that only share an edge do not meet.
    bool meets(const Area& o) const {
        return left < o.right && o.left < right && top < o.bottom && o.top < bottom;
    }
    // Closed bounds: an area touching the sheet's edge still counts as within it.
    bool within(double width_mm, double height_mm) const {
        return left >= 0 && top >= 0 && right <= width_mm && bottom <= height_mm;
    }
};

// What the sheet holds besides the rulers, placed before anything is printed so that the rulers
// leave room for it: a tick beside an arm, or under a label, would be read as part of it.
struct SheetPlan {
    QList<Area> taken;
    QList<std::pair<QStringList, PointMm>> labels; // lines and top-left corner
    QStringList title;
    PointMm titleAt;
};

// A cross's two arms, with room to spare on each side.
QList<Area> crossArms(PointMm at) {
    // With labelGap_mm 1.5 the pad is 0.75, so an arm's area is 1.5 mm thick and 9.5 mm long. A
    // label set 1.5 mm off the centre on both axes just clears both arms.
    const double pad = labelGap_mm / 2;
    const double reach = crossArm_mm + pad;
    return {{at.x_mm - reach, at.y_mm - pad, at.x_mm + reach, at.y_mm + pad},
            {at.x_mm - pad, at.y_mm - reach, at.x_mm + pad, at.y_mm + reach}};
}

SheetPlan planSheet(const CalibrationSheet& sheet, OffsetsMm offsets,
                    const TextMeasurer& measurer) {
    SheetPlan plan;
    for (const CalibrationCross& cross : sheet.crosses)
        plan.taken.append(crossArms(cross.at));

    // In the middle of the form, where no reference place lies.
    plan.title = {
        QStringLiteral("印字位置の調整　右へ %1 mm　下へ %2 mm で印刷")
            .arg(offsetText(offsets.right_mm), offsetText(offsets.down_mm)),
        QStringLiteral("十字の中心が用紙の枠の左上の角に重なれば調整はいりません。"),
        QStringLiteral("ずれた向きと長さを目盛りで読み、設定の「印字位置の調整」に入れて下さい。"),
    };
    // 20 mm from the left and 8 mm above half the ruler height: for 127 mm that is 55.5 mm down.
    plan.titleAt = {20, sheet.rulerHeight_mm / 2 - 8};
    const TextExtent title = measurer.measure(plan.title, titleSize_pt);
    // Reserved so that labels and ruler ticks keep off the title.
    plan.taken.append({plan.titleAt.x_mm, plan.titleAt.y_mm, plan.titleAt.x_mm + title.width_mm,
                       plan.titleAt.y_mm + title.height_mm});

    // Each label beside its cross, off its arms: below right where there is room, else below
    // left, above right, above left; where every side is taken, below right on the sheet.
    for (const CalibrationCross& cross : sheet.crosses) {
        const QStringList lines{cross.name, crossPlaceText(cross.at)};
        const TextExtent extent = measurer.measure(lines, labelSize_pt);
        const double x = cross.at.x_mm, y = cross.at.y_mm, w = extent.width_mm,
                     h = extent.height_mm, g = labelGap_mm;
        // Candidates in order: below right, below left, above right, above left. Each lies the gap
        // away from the centre on both axes.
        const QList<Area> sides = {{x + g, y + g, x + g + w, y + g + h},
                                   {x - g - w, y + g, x - g, y + g + h},
                                   {x + g, y - g - h, x + g + w, y - g},
                                   {x - g - w, y - g - h, x - g, y - g}};
        const auto free = [&](const Area& side) {
            return side.within(sheet.rulerWidth_mm, sheet.rulerHeight_mm) &&
                   std::ranges::none_of(plan.taken, [&](const Area& t) { return t.meets(side); });
        };
        const auto onSheet = [&](const Area& side) {
            return side.within(sheet.rulerWidth_mm, sheet.rulerHeight_mm);
        };
        // Because taken already holds earlier labels, each later label also avoids those placed
        // before it.
        auto side = std::ranges::find_if(sides, free);
        if (side == sides.end())
            side = std::ranges::find_if(sides, onSheet);
        if (side == sides.end())
            side = sides.begin();
        // Reserved so that later labels and the rulers keep clear of this label.
        plan.taken.append(*side);
        plan.labels.append({lines, {side->left, side->top}});
    }
    return plan;
}

void drawRulers(const CalibrationSheet& sheet, const SheetPlan& plan, PointMm shift,
                PrintSurface& surface, const TextMeasurer& measurer) {
    surface.setFontSize(rulerNumberSize_pt);
    const auto clear = [&plan](const Area& area) {
        return std::ranges::none_of(plan.taken, [&](const Area& t) { return t.meets(area); });
    };
    // Ticks every millimetre, longer every 5 and 10, each 10 numbered: read as on a school ruler.
    const auto tick = [](int mm) { return mm % 10 == 0 ? 5.0 : mm % 5 == 0 ? 3.5 : 2.0; };
    // Each tick is tested as a strip 0.6 mm wide, so a tick that only grazes a reserved area is
    // dropped.
    constexpr double halfTick = 0.3;
    // The int cast truncates, so a width of 210.7 mm ends the ruler at its 210 mm tick.
    for (int x = 0; x <= int(sheet.rulerWidth_mm); ++x) {
        // Clear tests use offset-0 coordinates, like the plan. The shift is added only when
        // drawing.
        if (clear({x - halfTick, 0, x + halfTick, tick(x)}))
            surface.drawLine(PointMm{double(x), 0} + shift, PointMm{double(x), tick(x)} + shift);
        const QString number = QString::number(x);
        const TextExtent extent = measurer.measure({number}, rulerNumberSize_pt);
        // The number stands 0.5 mm right of its tick. 0 is never numbered, since the two rulers
        // meet there.
        const PointMm at{x + 0.5, 3.5};
        if (x % 10 == 0 && x > 0 &&
            clear({at.x_mm, at.y_mm, at.x_mm + extent.width_mm, at.y_mm + extent.height_mm}))
            surface.drawText(number, at + shift);
    }
    for (int y = 0; y <= int(sheet.rulerHeight_mm); ++y) {
        if (clear({0, y - halfTick, tick(y), y + halfTick}))
            surface.drawLine(PointMm{0, double(y)} + shift, PointMm{tick(y), double(y)} + shift);
        const QString number = QString::number(y);
        const TextExtent extent = measurer.measure({number}, rulerNumberSize_pt);
        // Just right of the longest (5 mm) tick, raised 1.2 mm so the number sits beside its tick.
        const PointMm at{5.5, y - 1.2};
        if (y % 10 == 0 && y > 0 &&
            clear({at.x_mm, at.y_mm, at.x_mm + extent.width_mm, at.y_mm + extent.height_mm}))
            surface.drawText(number, at + shift);
    }
}

void drawLines(const QStringList& lines, PointMm at, PrintSurface& surface) {
    for (const QString& line : lines) {
        surface.drawText(line, at);
        // Each following line starts where the surface reports the previous one ended. x stays the
        // same.
        at.y_mm = surface.lineEndY_mm();
    }
}

} // namespace

CalibrationSheet calibrationSheet(const EditorKind& kind) {
    CalibrationSheet sheet;
    // At least 1 mm, so the top ruler still draws a tick when the kind gives no paper width.
    sheet.rulerWidth_mm = std::max(kind.freshPaperWidth_mm, 1.0);
    sheet.rulerHeight_mm = carrierFormHeight_mm;
    QList<SketchShape> places;
    // Only shapes tied to a field (field >= 0) and carrying a name can become reference places.
    for (const SketchShape& shape : formSketch(kind)) {
        if (shape.field >= 0 && !shape.name.isEmpty())
            places.append(shape);
    }
    // With no such shape the sheet keeps its rulers and has no crosses.
    if (places.isEmpty())
        return sheet;

    using Less = std::function<bool(const SketchShape&, const SketchShape&)>;
    // min_element under each ordering yields the leftmost, rightmost, topmost and bottommost
    // shape. On ties it takes the earliest in sketch order.
    const QList<Less> extremes = {
        [](const auto& a, const auto& b) { return a.at.x_mm < b.at.x_mm; }, // far left
        [](const auto& a, const auto& b) { return a.at.x_mm > b.at.x_mm; }, // far right
        [](const auto& a, const auto& b) { return a.at.y_mm < b.at.y_mm; }, // top
        [](const auto& a, const auto& b) { return a.at.y_mm > b.at.y_mm; }, // bottom
    };
    const auto add = [&sheet](const SketchShape& shape) {
        const PointMm at{shape.at.x_mm, shape.at.y_mm};
        // A place within 10 mm of an existing cross is dropped. A shape that is both far left and
        // top thus gives one cross, so a sheet holds at most five.
        if (farFromAll(sheet.crosses, at))
            sheet.crosses.append({shape.name, at});
    };
    for (const Less& less : extremes)
        add(*std::ranges::min_element(places, less));
    // The recipient's postal code: the first of the form's digit boxes, which every user knows.
    const int postal = kind.roles.recipient.postalCode;
    // The first shape in sketch order bound to the recipient's postal-code field.
    const auto first = std::ranges::find_if(
        places, [postal](const SketchShape& shape) { return shape.field == postal; });
    if (first != places.end())
        add(*first);
    return sheet;
}

OffsetsMm offsetsInForce(const WaybillModel& model) {
    return {text::typedNumber(model.setting(Setting::OffsetRight)),
            text::typedNumber(model.setting(Setting::OffsetDown))};
}

QString crossPlaceText(PointMm at) {
    return QStringLiteral("横 %1 mm　縦 %2 mm")
        .arg(text::plainDecimal(tenth(at.x_mm)), text::plainDecimal(tenth(at.y_mm)));
}

void printCalibrationSheet(const CalibrationSheet& sheet, OffsetsMm offsets, PrintSurface& surface,
                           const TextMeasurer& measurer) {
    // Everything drawn is moved by this, while the plan itself stays at offsets 0.
    const PointMm shift{offsets.right_mm, offsets.down_mm};
    const SheetPlan plan = planSheet(sheet, offsets, measurer);
    printPageMark(surface);
    drawRulers(sheet, plan, shift, surface, measurer);
    for (const CalibrationCross& cross : sheet.crosses) {
        const PointMm c = cross.at + shift;
        // Each arm spans 2 × crossArm_mm, 8 mm, centred on the place.
        surface.drawLine({c.x_mm - crossArm_mm, c.y_mm}, {c.x_mm + crossArm_mm, c.y_mm});
        surface.drawLine({c.x_mm, c.y_mm - crossArm_mm}, {c.x_mm, c.y_mm + crossArm_mm});
    }
    // Set again because drawRulers left the surface at the ruler-number size.
    surface.setFontSize(labelSize_pt);
    for (const auto& [lines, at] : plan.labels)
        drawLines(lines, at + shift, surface);
    surface.setFontSize(titleSize_pt);
    drawLines(plan.title, plan.titleAt + shift, surface);
}

OffsetsMm shiftedOffsets(OffsetsMm current, double right_mm, double down_mm) {
    // The sum is rounded, not each part: 1.5 plus 0.26 gives 1.76, stored as 1.8.
    return {tenth(current.right_mm + right_mm), tenth(current.down_mm + down_mm)};
}

std::optional<OffsetsMm> offsetsFromReadings(OffsetsMm current,
                                             const QList<CrossReading>& readings) {
    if (readings.isEmpty())
        return std::nullopt;
    double right = 0, down = 0;
    double minRight = 1e9, maxRight = -1e9, minDown = 1e9, maxDown = -1e9;
    for (const CrossReading& r : readings) {
        // Positive dx means the box was read further right than the cross states, so the print
        // must move right by that much.
        const double dx = r.measured.x_mm - r.stated.x_mm;
        const double dy = r.measured.y_mm - r.stated.y_mm;
        right += dx;
        down += dy;
        minRight = std::min(minRight, dx);
        maxRight = std::max(maxRight, dx);
        minDown = std::min(minDown, dy);
        maxDown = std::max(maxDown, dy);
    }
    // Example: dx of 1.0 and 1.6 spread 0.6 and pass. Dx of 0.5 and 3.0 spread 2.5 and yield
    // nothing. A spread of exactly 2 mm is still accepted.
    if (maxRight - minRight > readingsDisagreement_mm ||
        maxDown - minDown > readingsDisagreement_mm)
        return std::nullopt;
    // Safe to divide by the count, since an empty list returned at the top. With dx 1.0 and 1.6
    // the offset moves right by 1.3.
    return shiftedOffsets(current, right / readings.size(), down / readings.size());
}

QString offsetText(double mm) {
    // Rounded first, so -0.04 shows as 0 rather than a negative zero.
    return text::plainDecimal(tenth(mm));
}

} // namespace vr
