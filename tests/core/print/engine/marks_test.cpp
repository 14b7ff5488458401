// Marks for ticked check boxes and the selected option.
#include "test_waybill.h"

namespace vr::test {
namespace {

// One place for each of the five boxes in the small waybill's check group, 6.75 mm apart.
const QList<PointMm> fiveBoxes = {
    {140, 39.5}, {146.75, 39.5}, {153.5, 39.5}, {160.25, 39.5}, {167, 39.5}};

using MarkTest = PrintTest;

// Boxes 0, 2 and 4 of check group 0 are ticked, so marks appear only at the first, third and fifth
// places, in box order.
TEST_F(MarkTest, OneMarkPerTickedBox) {
    model.setCheck(0, 0, 1);
    model.setCheck(0, 2, 1);
    model.setCheck(0, 4, 1);
    const auto printed =
        print({FontSizeRow{12}, CheckMarkRow{.group = 0, .mark = "○", .boxAt = fiveBoxes}});
    expectPrinted(printed, {{"○", 140, 39.5, 12}, {"○", 153.5, 39.5, 12}, {"○", 167, 39.5, 12}});
}

// Box 1 is ticked but the row gives a place only for box 0, so only one mark is printed.
TEST_F(MarkTest, ABoxWithoutAPlaceIsNeverMarked) {
    model.setCheck(0, 0, 1);
    model.setCheck(0, 1, 1);
    const auto printed =
        print({FontSizeRow{12}, CheckMarkRow{.group = 0, .mark = "レ", .boxAt = {{128, 39.5}}}});
    expectPrinted(printed, {{"レ", 128, 39.5, 12}});
}

TEST_F(MarkTest, NothingTickedPrintsNothing) {
    print({FontSizeRow{12}, CheckMarkRow{.group = 0, .mark = "○", .boxAt = fiveBoxes}});
    EXPECT_TRUE(surface->texts().isEmpty());
}

// The selected option's index picks its place from the list, and -1 prints no mark.
TEST_F(MarkTest, OptionMarkGoesToTheSelectedButtonsPlace) {
    struct Case {
        const char* name;
        int selected;
        std::vector<Printed> printed;
    };
    const Case cases[] = {
        {"first option", 0, {{"○", 161, 18.7, 12}}},
        {"last option", 6, {{"○", 186.98, 18.7, 12}}},
        {"no option selected", -1, {}},
    };
    const QList<PointMm> places = {{161, 18.7},    {165.33, 18.7}, {169.66, 18.7}, {173.99, 18.7},
                                   {178.32, 18.7}, {182.65, 18.7}, {186.98, 18.7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The model is shared across cases, so the group is cleared before each selection.
        model.clearOptionGroup(0);
        model.selectOption(0, c.selected);
        const auto printed =
            print({FontSizeRow{12}, OptionMarkRow{.group = 0, .mark = "○", .optionAt = places}});
        expectPrinted(printed, c.printed);
    }
}

// Option 2 is selected but only options 0 and 1 have places, so nothing is printed.
TEST_F(MarkTest, AnOptionWithoutAPlaceOnThePaperIsNotMarked) {
    // The freight-collect form has no place for its third acceptance-kind button.
    model.selectOption(0, 2);
    const auto printed =
        print({FontSizeRow{14},
               OptionMarkRow{.group = 0, .mark = "○", .optionAt = {{138, 57.5}, {138, 61.5}}}});
    expectPrinted(printed, {});
}

} // namespace
} // namespace vr::test
