#include "core/print/calibration_sheet.h"

#include "core/kind/editor_kind.h"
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

double tenth(double mm) {
    const double rounded = std::round(mm * 10) / 10;
    return rounded == 0 ? 0 : rounded; // never "-0"
}

bool farFromAll(const QList<CalibrationCross>& crosses, PointMm at) {
    return std::ranges::all_of(crosses, [at](const CalibrationCross& c) {
        return std::hypot(c.at.x_mm - at.x_mm, c.at.y_mm - at.y_mm) >= crossesApart_mm;
    });
}

// The band along the edge that a ruler takes: its longest tick and its numbers.
constexpr double rulerBand_mm = 8;

// A ruler leaves out its ticks where a cross reaches into its band: a tick beside an arm would
// be read as the arm.
bool besideACross(const CalibrationSheet& sheet, double along_mm, bool top) {
    return std::ranges::any_of(sheet.crosses, [&](const CalibrationCross& c) {
        const double across = top ? c.at.y_mm : c.at.x_mm;
        const double place = top ? c.at.x_mm : c.at.y_mm;
        return across - crossArm_mm < rulerBand_mm &&
               std::abs(along_mm - place) <= crossArm_mm + labelGap_mm;
    });
}

void drawRulers(const CalibrationSheet& sheet, PointMm shift, PrintSurface& surface) {
    surface.setFontSize(rulerNumberSize_pt);
    // Ticks every millimetre, longer every 5 and 10, each 10 numbered: read as on a school ruler.
    const auto tick = [](int mm) { return mm % 10 == 0 ? 5.0 : mm % 5 == 0 ? 3.5 : 2.0; };
    for (int x = 0; x <= int(sheet.rulerWidth_mm); ++x) {
        if (besideACross(sheet, x, true))
            continue;
        surface.drawLine(PointMm{double(x), 0} + shift, PointMm{double(x), tick(x)} + shift);
        if (x % 10 == 0 && x > 0)
            surface.drawText(QString::number(x), PointMm{x + 0.5, 3.5} + shift);
    }
    for (int y = 0; y <= int(sheet.rulerHeight_mm); ++y) {
        if (besideACross(sheet, y, false))
            continue;
        surface.drawLine(PointMm{0, double(y)} + shift, PointMm{tick(y), double(y)} + shift);
        if (y % 10 == 0 && y > 0)
            surface.drawText(QString::number(y), PointMm{5.5, y - 1.2} + shift);
    }
}

void drawCross(const CalibrationCross& cross, const CalibrationSheet& sheet, PointMm shift,
               PrintSurface& surface, const TextMeasurer& measurer) {
    const PointMm c = cross.at + shift;
    surface.drawLine({c.x_mm - crossArm_mm, c.y_mm}, {c.x_mm + crossArm_mm, c.y_mm});
    surface.drawLine({c.x_mm, c.y_mm - crossArm_mm}, {c.x_mm, c.y_mm + crossArm_mm});

    // Below and right of the centre; on the left or above where the form ends sooner.
    const QStringList lines{cross.name, crossPlaceText(cross.at)};
    surface.setFontSize(labelSize_pt);
    const TextExtent extent = measurer.measure(lines, labelSize_pt);
    const bool leftward = cross.at.x_mm + labelGap_mm + extent.width_mm > sheet.rulerWidth_mm;
    const bool upward = cross.at.y_mm + labelGap_mm + extent.height_mm > sheet.rulerHeight_mm;
    const double x = leftward ? c.x_mm - labelGap_mm - extent.width_mm : c.x_mm + labelGap_mm;
    double y = upward ? c.y_mm - labelGap_mm - extent.height_mm : c.y_mm + labelGap_mm;
    for (const QString& line : lines) {
        surface.drawText(line, {x, y});
        y = surface.lineEndY_mm();
    }
}

} // namespace

CalibrationSheet calibrationSheet(const EditorKind& kind) {
    CalibrationSheet sheet;
    sheet.rulerWidth_mm = std::max(kind.freshPaperWidth_mm, 1.0);
    sheet.rulerHeight_mm = carrierFormHeight_mm;
    QList<SketchShape> places;
    for (const SketchShape& shape : formSketch(kind)) {
        if (shape.field >= 0 && !shape.name.isEmpty())
            places.append(shape);
    }
    if (places.isEmpty())
        return sheet;

    using Less = std::function<bool(const SketchShape&, const SketchShape&)>;
    const QList<Less> extremes = {
        [](const auto& a, const auto& b) { return a.at.x_mm < b.at.x_mm; }, // far left
        [](const auto& a, const auto& b) { return a.at.x_mm > b.at.x_mm; }, // far right
        [](const auto& a, const auto& b) { return a.at.y_mm < b.at.y_mm; }, // top
        [](const auto& a, const auto& b) { return a.at.y_mm > b.at.y_mm; }, // bottom
    };
    const auto add = [&sheet](const SketchShape& shape) {
        const PointMm at{shape.at.x_mm, shape.at.y_mm};
        if (farFromAll(sheet.crosses, at))
            sheet.crosses.append({shape.name, at});
    };
    for (const Less& less : extremes)
        add(*std::ranges::min_element(places, less));
    // The recipient's postal code: the first of the form's digit boxes, which every user knows.
    const int postal = kind.roles.recipient.postalCode;
    const auto first = std::ranges::find_if(
        places, [postal](const SketchShape& shape) { return shape.field == postal; });
    if (first != places.end())
        add(*first);
    return sheet;
}

QString crossPlaceText(PointMm at) {
    return QStringLiteral("横 %1 mm　縦 %2 mm")
        .arg(text::plainDecimal(tenth(at.x_mm)), text::plainDecimal(tenth(at.y_mm)));
}

void printCalibrationSheet(const CalibrationSheet& sheet, OffsetsMm offsets, PrintSurface& surface,
                           const TextMeasurer& measurer) {
    const PointMm shift{offsets.right_mm, offsets.down_mm};
    printPageMark(surface);
    drawRulers(sheet, shift, surface);
    for (const CalibrationCross& cross : sheet.crosses)
        drawCross(cross, sheet, shift, surface, measurer);

    // In the middle of the form, where no reference place lies.
    surface.setFontSize(titleSize_pt);
    PointMm at = PointMm{20, sheet.rulerHeight_mm / 2 - 8} + shift;
    const QStringList title{
        QStringLiteral("印字位置の調整　右へ %1 mm　下へ %2 mm で印刷")
            .arg(offsetText(offsets.right_mm), offsetText(offsets.down_mm)),
        QStringLiteral("十字の中心が用紙の枠の左上の角に重なれば調整はいりません。"),
        QStringLiteral("ずれた向きと長さ（目盛りで読みます）を「印字位置の調整」に入れて下さい。"),
    };
    for (const QString& line : title) {
        surface.drawText(line, at);
        at.y_mm = surface.lineEndY_mm();
    }
}

OffsetsMm shiftedOffsets(OffsetsMm current, double right_mm, double down_mm) {
    return {tenth(current.right_mm + right_mm), tenth(current.down_mm + down_mm)};
}

std::optional<OffsetsMm> offsetsFromReadings(OffsetsMm current,
                                             const QList<CrossReading>& readings) {
    if (readings.isEmpty())
        return std::nullopt;
    double right = 0, down = 0;
    double minRight = 1e9, maxRight = -1e9, minDown = 1e9, maxDown = -1e9;
    for (const CrossReading& r : readings) {
        const double dx = r.measured.x_mm - r.stated.x_mm;
        const double dy = r.measured.y_mm - r.stated.y_mm;
        right += dx;
        down += dy;
        minRight = std::min(minRight, dx);
        maxRight = std::max(maxRight, dx);
        minDown = std::min(minDown, dy);
        maxDown = std::max(maxDown, dy);
    }
    if (maxRight - minRight > readingsDisagreement_mm ||
        maxDown - minDown > readingsDisagreement_mm)
        return std::nullopt;
    return shiftedOffsets(current, right / readings.size(), down / readings.size());
}

QString offsetText(double mm) {
    return text::plainDecimal(tenth(mm));
}

} // namespace vr
