// The calibration sheet of every kind as the print engine's surface receives it, and the
// calibration dialog's arithmetic: what the user reads off the sheet to the new offsets.
#include "cod/cod_kind.h"
#include "collect/collect_kind.h"
#include "core/print/calibration_sheet.h"
#include "core/print/fixed_pitch_measurer.h"
#include "core/print/recording_surface.h"
#include "ordinary/ordinary_kind.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace vr;

namespace {

// The three kinds whose calibration sheets are checked.
const QList<const EditorKind*> kinds = {&cod::codKind(), &ordinary::ordinaryKind(),
                                        &collect::collectKind()};

bool near(PointMm a, PointMm b) {
    // Allows only rounding noise, so drawn coordinates must equal the computed ones.
    return std::abs(a.x_mm - b.x_mm) < 1e-9 && std::abs(a.y_mm - b.y_mm) < 1e-9;
}

TEST(CalibrationSheet, CrossesAtTheLayoutsOuterPlacesMovedByTheOffsets) {
    const FixedPitchMeasurer measurer;
    for (const EditorKind* kind : kinds) {
        const CalibrationSheet sheet = calibrationSheet(*kind);
        // A sheet with fewer than four crosses stops the test.
        ASSERT_GE(sheet.crosses.size(), 4) << kind->caption.toStdString();
        // The zero offsets and a mixed-sign pair, so a sign slip in either direction shows up.
        for (const OffsetsMm offsets : {OffsetsMm{0, 0}, OffsetsMm{-2.5, 3}}) {
            SCOPED_TRACE(kind->caption.toStdString() + " offsets " +
                         std::to_string(offsets.right_mm) + "," + std::to_string(offsets.down_mm));
            RecordingSurface surface(measurer);
            printCalibrationSheet(sheet, offsets, surface, measurer);
            const QList<SurfaceOp>& ops = surface.ops();
            for (const CalibrationCross& cross : sheet.crosses) {
                // Right offsets move x and down offsets move y; a cross at (31, 15.7) under
                // offsets -2.5 and 3 is drawn centred at (28.5, 18.7).
                const PointMm c = cross.at + PointMm{offsets.right_mm, offsets.down_mm};
                const auto drawn = [&](PointMm from, PointMm to) {
                    return std::ranges::any_of(ops, [&](const SurfaceOp& op) {
                        return op.kind == SurfaceOp::Kind::Line && near(op.at, from) &&
                               near(op.to, to);
                    });
                };
                // Each cross is two lines reaching crossArm_mm to each side of the centre, drawn
                // from the smaller coordinate to the larger.
                EXPECT_TRUE(drawn({c.x_mm - crossArm_mm, c.y_mm}, {c.x_mm + crossArm_mm, c.y_mm}))
                    << cross.name.toStdString();
                EXPECT_TRUE(drawn({c.x_mm, c.y_mm - crossArm_mm}, {c.x_mm, c.y_mm + crossArm_mm}))
                    << cross.name.toStdString();
                // Its label states the place at offsets 0, and keeps off the arms.
                for (const QString& label : {cross.name, crossPlaceText(cross.at)}) {
                    const auto text = std::ranges::find_if(ops, [&](const SurfaceOp& op) {
                        return op.kind == SurfaceOp::Kind::Text && op.text == label;
                    });
                    ASSERT_NE(text, ops.end()) << label.toStdString();
                    // Measured with the same measurer and at the size the surface recorded, so the
                    // extent matches what was drawn.
                    const TextExtent extent = measurer.measure({label}, text->size_pt);
                    // The label must lie wholly to one side of the vertical line through the
                    // centre and wholly above or below the horizontal one, which is stricter than
                    // keeping off the arms alone.
                    const bool clearOfVertical =
                        text->at.x_mm > c.x_mm || text->at.x_mm + extent.width_mm < c.x_mm;
                    const bool clearOfHorizontal =
                        text->at.y_mm > c.y_mm || text->at.y_mm + extent.height_mm < c.y_mm;
                    EXPECT_TRUE(clearOfVertical && clearOfHorizontal) << label.toStdString();
                }
            }
            // The rulers: the top one's 10 mm tick starts at the paper's top edge, moved too.
            EXPECT_TRUE(std::ranges::any_of(ops, [&](const SurfaceOp& op) {
                return op.kind == SurfaceOp::Kind::Line &&
                       std::abs(op.at.y_mm - offsets.down_mm) < 1e-9 &&
                       std::abs(op.to.y_mm - op.at.y_mm - 5) < 1e-9;
            }));
        }
    }
}

TEST(CalibrationSheet, TellsThePlaceToATenthOfAMillimetre) {
    // Places are rounded to a tenth with no trailing zero, so 221.84 gives 221.8 and 0.04 gives 0.
    EXPECT_EQ(crossPlaceText({31, 15.7}), QStringLiteral("横 31 mm　縦 15.7 mm"));
    EXPECT_EQ(crossPlaceText({221.84, 0.04}), QStringLiteral("横 221.8 mm　縦 0 mm"));
}

struct ShiftCase {
    const char* name;
    OffsetsMm current;
    double right, down;
    OffsetsMm expected;
};

TEST(CalibrationArithmetic, ShiftsTheOffsetsByWhatTheUserRead) {
    // The reading is added to the current offsets and rounded to a tenth: 0.14 and 0.16 give 0.1
    // and 0.2, and 1.2 less 1.2 lands on 0.
    const QList<ShiftCase> cases = {
        {"nothing to move", {0, 0}, 0, 0, {0, 0}},
        {"right and down from zero", {0, 0}, 1.5, 2, {1.5, 2}},
        {"left and up from zero", {0, 0}, -0.8, -1.2, {-0.8, -1.2}},
        {"added to offsets in force", {2, -1}, 1.5, 0.5, {3.5, -0.5}},
        {"back to zero leaves no minus sign", {1.2, -0.3}, -1.2, 0.3, {0, 0}},
        {"kept to a tenth", {0, 0}, 0.14, 0.16, {0.1, 0.2}},
    };
    for (const ShiftCase& c : cases) {
        SCOPED_TRACE(c.name);
        const OffsetsMm got = shiftedOffsets(c.current, c.right, c.down);
        EXPECT_DOUBLE_EQ(got.right_mm, c.expected.right_mm);
        EXPECT_DOUBLE_EQ(got.down_mm, c.expected.down_mm);
        // A negative zero from rounding must not show as -0 in the offset text.
        EXPECT_NE(offsetText(got.right_mm), QStringLiteral("-0"));
    }
}

struct ReadingCase {
    const char* name;
    OffsetsMm current;
    QList<CrossReading> readings;
    std::optional<OffsetsMm> expected;
};

TEST(CalibrationArithmetic, TwoCrossesReadOffTheRulersGiveTheMeanShift) {
    // Each reading pairs a place with where it was read, and the shift is the second less the
    // first. In the second case the shifts are (1.2, -0.5) and (0.8, -0.3), which average (1.0,
    // -0.4); adding the current 0.5 across gives (1.5, -0.4). Shifts 3 mm apart, or no readings,
    // give no result.
    const QList<ReadingCase> cases = {
        {"both boxes 1 mm right and 2 mm down",
         {0, 0},
         {{{30, 26.7}, {31, 28.7}}, {{221.8, 12}, {222.8, 14}}},
         OffsetsMm{1, 2}},
        {"readings a little apart are averaged",
         {0.5, 0},
         {{{30, 26.7}, {31.2, 26.2}}, {{221.8, 12}, {222.6, 11.7}}},
         OffsetsMm{1.5, -0.4}},
        {"one reading is enough", {-1, 1}, {{{46.5, 11}, {46, 11}}}, OffsetsMm{-1.5, 1}},
        {"shifts 3 mm apart are a misreading",
         {0, 0},
         {{{30, 26.7}, {30, 26.7}}, {{221.8, 12}, {224.8, 12}}},
         std::nullopt},
        {"no reading", {0, 0}, {}, std::nullopt},
    };
    for (const ReadingCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto got = offsetsFromReadings(c.current, c.readings);
        // Values are compared only when a result is both expected and given.
        ASSERT_EQ(got.has_value(), c.expected.has_value());
        if (got) {
            EXPECT_DOUBLE_EQ(got->right_mm, c.expected->right_mm);
            EXPECT_DOUBLE_EQ(got->down_mm, c.expected->down_mm);
        }
    }
}

} // namespace
