// Rows that measure before they print: fitted text, fitted lines, multi-line text; and the lines
// that stack under the print before them.
#include "core/print/measuring.h"
#include "test_waybill.h"

#include <cmath>
#include <limits>

namespace vr::test {
namespace {

// With the fixed-pitch measurer a 14 pt character is 3.5 mm wide and a 14 pt line 5.25 mm high.
QString characters(int count) {
    return QString(count, QLatin1Char('x'));
}

using FittedTextTest = PrintTest;

TEST_F(FittedTextTest, ShrinksOnlyWhatIsWiderThanTheLimit) {
    struct Case {
        const char* name;
        int length;
        double size_pt;
    };
    const Case cases[] = {
        {"narrower than the limit keeps the start size", 10, 14},
        {"exactly the limit keeps the start size", 16, 14}, // 16 x 3.5 = 56 mm
        {"twice the limit prints at half the start size", 32, 7},
        {"one character over shrinks in proportion", 20, 14 * 56.0 / 70},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        model.setField(0, characters(c.length));
        const auto printed = print(
            {FittedTextRow{.field = 0, .at = {30, 46.2}, .startSize_pt = 14, .widthLimit_mm = 56}});
        expectPrinted(printed, {{characters(c.length), 30, 46.2, c.size_pt}});
    }
}

TEST_F(FittedTextTest, TheFittedSizeStaysInForceForTheNextRows) {
    model.setField(0, characters(32));
    model.setField(1, "after");
    const auto printed =
        print({FittedTextRow{.field = 0, .at = {30, 46.2}, .startSize_pt = 14, .widthLimit_mm = 56},
               TextRow{.field = 1, .at = {30, 56.5}}});
    expectPrinted(printed, {{characters(32), 30, 46.2, 7}, {"after", 30, 56.5, 7}});
}

using FittedLinesTest = PrintTest;

TEST_F(FittedLinesTest, BothLinesShrinkToFitTheWiderSecondLine) {
    model.setField(0, characters(10));
    model.setField(1, characters(22)); // 77 mm at 14 pt
    const auto printed = print({FittedLinesRow{.fields = {0, 1},
                                               .at = {{30, 27.7}, {30, 35.3}},
                                               .startSize_pt = 14,
                                               .widthLimit_mm = 55}});
    const double fitted = 14 * 55.0 / 77;
    expectPrinted(printed,
                  {{characters(10), 30, 27.7, fitted}, {characters(22), 30, 35.3, fitted}});
}

TEST_F(FittedLinesTest, LinesThatFitKeepTheStartSize) {
    model.setField(0, characters(15));
    model.setField(1, characters(3));
    const auto printed = print({FittedLinesRow{
        .fields = {0, 1}, .at = {{30, 76}, {30, 83.6}}, .startSize_pt = 14, .widthLimit_mm = 55}});
    expectPrinted(printed, {{characters(15), 30, 76, 14}, {characters(3), 30, 83.6, 14}});
}

TEST_F(FittedLinesTest, StackedPlacementPutsLaterLinesOneLineHeightLower) {
    model.setField(0, characters(4));
    model.setField(1, characters(26)); // 71.5 mm at 11 pt
    model.setField(2, characters(8));
    const auto printed = print({FittedLinesRow{.fields = {0, 1, 2},
                                               .at = {{64.5, 66}},
                                               .placement = FittedLinesRow::Placement::Stacked,
                                               .startSize_pt = 11,
                                               .widthLimit_mm = 65}},
                               {-23.5, 3});
    const double fitted = 11 * 65.0 / 71.5;
    const double line = fitted * 0.375;
    expectPrinted(printed, {{characters(4), 41, 69, fitted},
                            {characters(26), 41, 69 + line, fitted},
                            {characters(8), 41, 69 + 2 * line, fitted}});
}

using StackedLinesTest = PrintTest;

TEST_F(StackedLinesTest, EachLineStartsWhereThePreviousEnded) {
    model.setField(0, "first");
    model.setField(2, "third"); // the empty second line still takes its line
    const auto printed =
        print({FontSizeRow{8}, StackedLinesRow{.fields = {0, 1, 2}, .at = {25, 105}}}, {-23.5, 3});
    expectPrinted(printed, {{"first", 1.5, 108, 8}, {"", 1.5, 111, 8}, {"third", 1.5, 114, 8}});
}

using MultiLineTextTest = PrintTest;

MultiLineTextRow itemNameRow() {
    return MultiLineTextRow{.field = 0,
                            .x_mm = 137,
                            .bandTop_mm = 44,
                            .bandHeight_mm = 18,
                            .startSize_pt = 14,
                            .widthLimit_mm = 45,
                            .heightLimit_mm = 9};
}

TEST_F(MultiLineTextTest, TwoPartsCentredInTheBand) {
    model.setField(0, "AB\\nC");
    const auto printed = print({itemNameRow()});
    // Two 14 pt lines are 10.5 mm, more than 9: the size becomes 12, the block 9 mm high.
    const double top = 44 + (18 - 9) / 2.0;
    expectPrinted(printed, {{"AB", 137, top, 12}, {"C", 137, top + 4.5, 12}});
}

TEST_F(MultiLineTextTest, WidthIsFittedFirstThenHeightAtTheNewSize) {
    model.setField(0, characters(18) + "\\n" + characters(3)); // 63 mm wide at 14 pt
    const auto printed = print({itemNameRow()});
    // Width: 14 x 45 / 63 = 10 pt; two lines then measure 7.5 mm, within the 9 mm limit.
    const double top = 44 + (18 - 7.5) / 2;
    expectPrinted(printed, {{characters(18), 137, top, 10}, {characters(3), 137, top + 3.75, 10}});
}

TEST_F(MultiLineTextTest, OnePartIsCentredAlone) {
    model.setField(0, "林檎");
    const auto printed = print({itemNameRow()});
    expectPrinted(printed, {{"林檎", 137, 44 + (18 - 5.25) / 2, 14}});
}

TEST_F(MultiLineTextTest, EmptyTextPrintsNothingAndSetsNoSize) {
    print({FontSizeRow{11}, itemNameRow()});
    EXPECT_TRUE(surface->texts().isEmpty());
    EXPECT_EQ(surface->ops().last().size_pt, 11);
}

TEST(MeasuringStepTest, NeverEnlargesAndShrinksInOneStep) {
    const FixedPitchMeasurer measurer;
    EXPECT_EQ(fittedSize(measurer, {"xx"}, 14, 55), 14);
    EXPECT_EQ(fittedSize(measurer, {"", ""}, 14, 55, 1), 14 * 1 / 10.5);
    EXPECT_EQ(fittedSize(measurer, {"xxxxxxxx"}, 10, 10), 5);
}

// A device that prints sizes only in steps of half a point, rounding to the nearer step as a
// printer rounds to whole pixels, with a fixed margin added to every width as side bearings do.
class SteppedMeasurer final : public TextMeasurer {
public:
    explicit SteppedMeasurer(double margin_mm) : margin_mm_(margin_mm) {}
    TextExtent measure(const QStringList& lines, double size_pt) const override {
        const double printed = std::round(size_pt / sizeStep_pt()) * sizeStep_pt();
        const TextExtent plain = FixedPitchMeasurer().measure(lines, printed);
        return {plain.width_mm + margin_mm_, plain.height_mm};
    }
    double sizeStep_pt() const override { return 0.5; }

private:
    double margin_mm_;
};

TEST(MeasuringStepTest, ShrunkSizeComesDownToADeviceStepThatFits) {
    struct Case {
        const char* name;
        double margin_mm;
        QStringList lines;
        double start_pt, limit_mm, height_mm, expected_pt;
    };
    const double noHeightLimit = std::numeric_limits<double>::infinity();
    const Case cases[] = {
        // 8 characters: 20 mm at 10 pt. 9.4 mm gives 4.7 pt, which would print at 4.5 pt.
        {"between two steps goes to the lower", 0, {"xxxxxxxx"}, 10, 9.4, noHeightLimit, 4.5},
        // 4.8 pt would print at the nearer 5 pt, 10 mm wide: one step lower fits.
        {"nearer step above is not taken", 0, {"xxxxxxxx"}, 10, 9.6, noHeightLimit, 4.5},
        {"exactly on a step stays", 0, {"xxxxxxxx"}, 10, 9, noHeightLimit, 4.5},
        // The margin makes the proportional size too wide even on its step: 4 pt fits.
        {"measured again after the step", 0.4, {"xxxxxxxx"}, 10, 9.3, noHeightLimit, 4},
        {"text that fits keeps its start size off the steps",
         0,
         {"xx"},
         10.3,
         55,
         noHeightLimit,
         10.3},
        // Height: 2 lines of 3.75 mm at 10 pt; 6 mm gives 8 pt exactly.
        {"height limit comes to a step too", 0, {"x", "x"}, 10, 55, 6.2, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SteppedMeasurer measurer(c.margin_mm);
        const double size = fittedSize(measurer, c.lines, c.start_pt, c.limit_mm, c.height_mm);
        EXPECT_DOUBLE_EQ(size, c.expected_pt);
        const TextExtent printed = measurer.measure(c.lines, size);
        EXPECT_LE(printed.width_mm, c.limit_mm);
        EXPECT_LE(printed.height_mm, c.height_mm);
    }
}

} // namespace
} // namespace vr::test
