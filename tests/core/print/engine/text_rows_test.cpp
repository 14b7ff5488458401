// Rows that print a field's text in one piece.
#include "test_waybill.h"

namespace vr::test {
namespace {

using TextRowTest = PrintTest;

// A plain text row prints the field unchanged, hyphens included, at the size set by the row before
// it.
TEST_F(TextRowTest, PrintsAsTypedAtTheSizeInForce) {
    model.setField(0, "03-1234-5678");
    const auto printed = print({FontSizeRow{12}, TextRow{.field = 0, .at = {30, 56.5}}});
    expectPrinted(printed, {{"03-1234-5678", 30, 56.5, 12}});
}

// Fields 0 and 2 are empty and carry the condition, so only field 1 prints.
TEST_F(TextRowTest, OnlyIfNotEmptySkipsAnEmptyField) {
    model.setField(1, "5678");
    const auto printed =
        print({FontSizeRow{14}, TextRow{.field = 0, .at = {177, 7.5}, .onlyIfNotEmpty = true},
               TextRow{.field = 1, .at = {196, 7.5}, .onlyIfNotEmpty = true},
               TextRow{.field = 2, .at = {215, 7.5}, .onlyIfNotEmpty = true}});
    expectPrinted(printed, {{"5678", 196, 7.5, 14}});
}

// An empty field still moves the line end down by one 10 pt line: 105 + 3.75 = 108.75 mm.
TEST_F(TextRowTest, WithoutTheConditionAnEmptyFieldStillEndsALine) {
    // The empty print shows nothing on paper, but a stacked line after it moves down past it.
    const auto printed = print({FontSizeRow{10}, TextRow{.field = 0, .at = {25, 105}}});
    expectPrinted(printed, {{"", 25, 105, 10}});
    EXPECT_DOUBLE_EQ(surface->lineEndY_mm(), 105 + 3.75);
}

// Half-width "ｶﾞ" is two characters that become the single full-width "ガ"; the space becomes a
// full-width blank and the hyphen "－".
TEST_F(TextRowTest, FullWidthTextConvertsDigitsLettersAndSymbols) {
    model.setField(0, "03-1234 ｶﾞA");
    const auto printed = print({FontSizeRow{11}, FullWidthTextRow{.field = 0, .at = {74.5, 50}}});
    expectPrinted(printed, {{"０３－１２３４　ガＡ", 74.5, 50, 11}});
}

// The whole padded or cut value goes out as one text print, left-padded with spaces to the
// position count, or reduced to its last characters when longer.
TEST_F(TextRowTest, RightAlignedTextPadsAndCutsInOnePiece) {
    struct Case {
        const char* name;
        QString typed;
        int positions;
        QString printed;
    };
    const Case cases[] = {
        {"four-digit year fills the positions", "2024", 4, "2024"},
        {"two-digit year is padded on the left", "24", 4, "  24"},
        {"empty year prints blanks", "", 4, "    "},
        {"long value keeps its last characters", "123456789", 7, "3456789"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        model.setField(0, c.typed);
        const auto printed =
            print({FontSizeRow{12},
                   RightAlignedTextRow{.field = 0, .at = {200, 13}, .positions = c.positions}});
        expectPrinted(printed, {{c.printed, 200, 13, 12}});
    }
}

using HyphenSplitTest = PrintTest;

// A phone number with at least two hyphens splits at the first and last into three full-width
// pieces at 76, 92 and 108 mm. With fewer hyphens the whole converted text prints at 74.5 mm, even
// when it is empty. In "03--5678" the first and last hyphens are next to each other, so the middle
// piece is empty.
TEST_F(HyphenSplitTest, SplitsAtTheFirstAndLastHyphen) {
    struct Case {
        const char* name;
        QString typed;
        std::vector<Printed> printed;
    };
    const Case cases[] = {
        {"two hyphens give three pieces",
         "012-345-678",
         {{"０１２", 76, 50, 11}, {"３４５", 92, 50, 11}, {"６７８", 108, 50, 11}}},
        {"inner hyphens stay in the middle piece",
         "03-12-34-56",
         {{"０３", 76, 50, 11}, {"１２－３４", 92, 50, 11}, {"５６", 108, 50, 11}}},
        {"one hyphen prints the whole text", "012-345", {{"０１２－３４５", 74.5, 50, 11}}},
        {"no hyphen prints the whole text", "0312345678", {{"０３１２３４５６７８", 74.5, 50, 11}}},
        {"empty phone prints an empty whole", "", {{"", 74.5, 50, 11}}},
        {"adjacent hyphens leave an empty middle",
         "03--5678",
         {{"０３", 76, 50, 11}, {"", 92, 50, 11}, {"５６７８", 108, 50, 11}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        model.setField(0, c.typed);
        const auto printed =
            print({FontSizeRow{11},
                   HyphenSplitTextRow{
                       .field = 0, .y_mm = 50, .wholeX_mm = 74.5, .partX_mm = {76, 92, 108}}});
        expectPrinted(printed, c.printed);
    }
}

} // namespace
} // namespace vr::test
