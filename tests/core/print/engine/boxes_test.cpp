// Rows that print a field one character at a time: postal-code boxes, amount boxes, runs.
#include "test_waybill.h"

namespace vr::test {
namespace {

// Read against inPostalBoxes, these two groups give seven boxes: three from 31 mm every 8 mm (31,
// 39, 47) and four from 57 mm every 7.5 mm (57, 64.5, 72, 79.5).
const QList<BoxGroup> postalCodeBoxes = {{31, 8, 3}, {57, 7.5, 4}};

// Builds the expected prints for the seven postal-code boxes, in box order, all on the 16.7 mm
// line; characters must hold at least seven entries, one per box.
std::vector<Printed> inPostalBoxes(const QStringList& characters, double size_pt) {
    const double x[7] = {31, 39, 47, 57, 64.5, 72, 79.5};
    std::vector<Printed> expected;
    for (int k = 0; k < 7; ++k) {
        expected.push_back({characters[k], x[k], 16.7, size_pt});
    }
    return expected;
}

using BoxedCharactersTest = PrintTest;

// Postal-code cleaning removes hyphen-like marks before the characters are dealt into the boxes.
// The code is then cut or padded with blanks to seven, and optionally converted to full width.
TEST_F(BoxedCharactersTest, PostalCodes) {
    struct Case {
        const char* name;
        QString typed;
        bool fullWidth;
        QStringList boxes;
    };
    // Worked cases: "123-45678" cleans to "12345678" and its eighth character is dropped, while
    // "12" with full width pads with five full-width blanks instead of plain spaces.
    const Case cases[] = {
        {"hyphen after third digit", "123-4567", false, {"1", "2", "3", "4", "5", "6", "7"}},
        {"full-width digits with long-vowel mark print unchanged",
         "１２３ー４５６７",
         false,
         {"１", "２", "３", "４", "５", "６", "７"}},
        {"every hyphen-like mark removed",
         "1-2ー3ｰ4－5‐67",
         false,
         {"1", "2", "3", "4", "5", "6", "7"}},
        {"full-width option converts each character",
         "123-4567",
         true,
         {"１", "２", "３", "４", "５", "６", "７"}},
        {"full-width option turns padding into full-width blanks",
         "12",
         true,
         {"１", "２", "　", "　", "　", "　", "　"}},
        {"short code leaves the last boxes blank",
         "123",
         false,
         {"1", "2", "3", " ", " ", " ", " "}},
        {"characters beyond the seventh box are dropped",
         "123-45678",
         false,
         {"1", "2", "3", "4", "5", "6", "7"}},
        {"empty code prints blanks", "", false, {" ", " ", " ", " ", " ", " ", " "}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The model is shared by all cases, so each case overwrites field 0 before printing;
        // print() makes a new surface every time, so only this case's output is compared.
        model.setField(0, c.typed);
        // The boxed row has no size of its own, so every box prints at the 16 pt set by the row
        // before it.
        const auto printed =
            print({FontSizeRow{16}, BoxedCharactersRow{.field = 0,
                                                       .y_mm = 16.7,
                                                       .groups = postalCodeBoxes,
                                                       .cleaning = Cleaning::PostalCode,
                                                       .fullWidth = c.fullWidth}});
        expectPrinted(printed, inPostalBoxes(c.boxes, 16));
    }
}

// With the default cleaning the hyphen fills the fourth box, so the last typed digit "7" has no
// box left and is not printed.
TEST_F(BoxedCharactersTest, WithoutCleaningTheHyphenTakesABox) {
    model.setField(0, "123-4567");
    const auto printed = print(
        {FontSizeRow{16}, BoxedCharactersRow{.field = 0, .y_mm = 16.7, .groups = postalCodeBoxes}});
    expectPrinted(printed, inPostalBoxes({"1", "2", "3", "-", "4", "5", "6"}, 16));
}

using RightAlignedBoxesTest = PrintTest;

// Right-aligned boxes pad short text with blanks on the left and keep the last seven characters of
// long text. Box k stands at 97 + k × 6.12 mm, so the seventh box is at 133.72 mm.
TEST_F(RightAlignedBoxesTest, AmountsStandRightInTheirBoxes) {
    struct Case {
        const char* name;
        QString typed;
        QStringList boxes;
    };
    // "150" has three characters, so four leading blanks come first; "12345678" loses its first
    // character "1".
    const Case cases[] = {
        {"150 fills the last three boxes", "150", {" ", " ", " ", " ", "1", "5", "0"}},
        {"980 fills the last three boxes", "980", {" ", " ", " ", " ", "9", "8", "0"}},
        {"seven digits fill every box", "1234567", {"1", "2", "3", "4", "5", "6", "7"}},
        {"eight characters keep their last seven", "12345678", {"2", "3", "4", "5", "6", "7", "8"}},
        {"empty amount prints blanks", "", {" ", " ", " ", " ", " ", " ", " "}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        model.setField(2, c.typed);
        const auto printed = print(
            {FontSizeRow{12},
             RightAlignedBoxesRow{.field = 2, .at = {97, 16.3}, .count = 7, .pitch_mm = 6.12}});
        std::vector<Printed> expected;
        for (int k = 0; k < 7; ++k) {
            expected.push_back({c.boxes[k], 97 + k * 6.12, 16.3, 12});
        }
        expectPrinted(printed, expected);
    }
}

// With the amount reading, grouping commas, full-width digits, surrounding blanks and yen signs
// are removed and the minus sign is kept. Text that is not a plain number prints seven blanks. The
// model field is left as typed.
TEST_F(RightAlignedBoxesTest, AmountRowsPrintThePlainDigitsTheAmountIsReadAs) {
    struct Case {
        const char* name;
        QString typed;
        QStringList boxes;
    };
    // Worked cases: "12,000" reads as 12000, five digits after two blanks; "-200" keeps its minus
    // in a box of its own, so four characters follow three blanks.
    const Case cases[] = {
        {"grouped as people write it", "12,000", {" ", " ", "1", "2", "0", "0", "0"}},
        {"full-width digits", "５００００", {" ", " ", "5", "0", "0", "0", "0"}},
        {"full-width grouped", "１，２３４，５６７", {"1", "2", "3", "4", "5", "6", "7"}},
        {"blanks around", " 980 ", {" ", " ", " ", " ", "9", "8", "0"}},
        {"yen sign after the number", "12000円", {" ", " ", "1", "2", "0", "0", "0"}},
        {"negative remittance", "-200", {" ", " ", " ", "-", "2", "0", "0"}},
        {"empty prints blanks", "", {" ", " ", " ", " ", " ", " ", " "}},
        {"no number prints nothing", "未定", {" ", " ", " ", " ", " ", " ", " "}},
        {"ten-thousands unit prints nothing", "1.5万", {" ", " ", " ", " ", " ", " ", " "}},
        {"yen sign and comma", "¥5,000", {" ", " ", " ", "5", "0", "0", "0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        model.setField(2, c.typed);
        const auto printed =
            print({FontSizeRow{12}, RightAlignedBoxesRow{.field = 2,
                                                         .at = {97, 16.3},
                                                         .count = 7,
                                                         .pitch_mm = 6.12,
                                                         .printedAs = PrintedAs::Amount}});
        std::vector<Printed> expected;
        for (int k = 0; k < 7; ++k) {
            expected.push_back({c.boxes[k], 97 + k * 6.12, 16.3, 12});
        }
        expectPrinted(printed, expected);
        // The field itself keeps what was typed.
        EXPECT_EQ(model.field(2), c.typed);
    }
    // A row without the amount reading prints the typed text, comma and all.
    model.setField(2, QStringLiteral("12,000"));
    // Without the amount reading the six characters of "12,000" are right-aligned into seven
    // boxes: one blank, then 1, 2 and the comma in the fourth box (index 3).
    const auto typed =
        print({FontSizeRow{12},
               RightAlignedBoxesRow{.field = 2, .at = {97, 16.3}, .count = 7, .pitch_mm = 6.12}});
    // ASSERT stops the test before indexing if a different number of boxes was printed.
    ASSERT_EQ(typed.size(), 7u);
    EXPECT_EQ(typed[3].text, QStringLiteral(","));
}

using CharacterRunTest = PrintTest;

// A run prints one character every 5 mm and after the fifteenth starts again at the row's x, 7 mm
// lower. So "P", the sixteenth character, prints at (92, 88).
TEST_F(CharacterRunTest, TwentyCharactersWrapAfterFifteen) {
    const QString holder = QStringLiteral("ABCDEFGHIJKLMNOPQRST");
    model.setField(1, holder);
    const auto printed = print({CharacterRunRow{.field = 1,
                                                .at = {92, 81},
                                                .pitch_mm = 5,
                                                .size_pt = 11,
                                                .wrapAfter = 15,
                                                .wrapStep_mm = 7}});
    std::vector<Printed> expected;
    for (int i = 0; i < 15; ++i) {
        expected.push_back({holder.mid(i, 1), 92 + 5.0 * i, 81, 11});
    }
    for (int i = 0; i < 5; ++i) {
        expected.push_back({holder.mid(15 + i, 1), 92 + 5.0 * i, 88, 11});
    }
    expectPrinted(printed, expected);
}

// A run prints exactly the characters it has, with no padding to a box count: "0001" gives four
// prints 5.1 mm apart. Phone cleaning drops the brackets and the hyphen, leaving nine digits.
// Neither row has its own size, so both print at the 9 pt in force.
TEST_F(CharacterRunTest, RunsHaveNoPaddingAndKeepTheSizeInForceWithoutOwnSize) {
    model.setField(1, "0001");
    model.setField(2, "(012)345-678");
    const auto printed =
        print({FontSizeRow{9}, CharacterRunRow{.field = 1, .at = {111.5, 56}, .pitch_mm = 5.1},
               CharacterRunRow{
                   .field = 2, .at = {92.5, 96}, .pitch_mm = 5, .cleaning = Cleaning::Phone}});
    std::vector<Printed> expected = {
        {"0", 111.5, 56, 9}, {"0", 116.6, 56, 9}, {"0", 121.7, 56, 9}, {"1", 126.8, 56, 9}};
    const QString digits = QStringLiteral("012345678");
    for (int i = 0; i < 9; ++i) {
        expected.push_back({digits.mid(i, 1), 92.5 + 5.0 * i, 96, 9});
    }
    expectPrinted(printed, expected);
}

// Field 1 is never set in this fresh fixture, so the run has no characters, yet its own 11 pt size
// is still the last operation on the surface.
TEST_F(CharacterRunTest, EmptyFieldPrintsNothingButStillSetsItsSize) {
    print({CharacterRunRow{.field = 1, .at = {92, 81}, .pitch_mm = 5, .size_pt = 11}});
    EXPECT_TRUE(surface->texts().isEmpty());
    EXPECT_EQ(surface->ops().last().kind, SurfaceOp::Kind::FontSize);
    EXPECT_EQ(surface->ops().last().size_pt, 11);
}

// Phone cleaning removes everything postal-code cleaning removes and also half- and full-width
// brackets; without cleaning the text is returned unchanged.
TEST(CleaningTest, PhoneSetAddsBracketsToThePostalCodeMarks) {
    const QString typed = QStringLiteral("(０３)－1234‐ｰ5678（内）ー");
    EXPECT_EQ(cleaned(typed, Cleaning::PostalCode), QStringLiteral("(０３)12345678（内）"));
    EXPECT_EQ(cleaned(typed, Cleaning::Phone), QStringLiteral("０３12345678内"));
    EXPECT_EQ(cleaned(typed, Cleaning::None), typed);
}

} // namespace
} // namespace vr::test
