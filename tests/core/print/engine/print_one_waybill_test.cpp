// The whole waybill: page mark, layout origin, print offsets and copies.
#include "test_waybill.h"

namespace vr::test {
namespace {

using Kind = SurfaceOp::Kind;

// Field 1 is never set in these tests, so the second row prints an empty text, which still shows
// up as a print at (0, 0) plus origin and offsets.
QList<LayoutRow> twoTexts() {
    return {FontSizeRow{12}, TextRow{.field = 0, .at = {31, 16.7}},
            TextRow{.field = 1, .at = {0, 0}}};
}

// The kinds of operation in order, one letter each: s size, t text, l line, p page, e end.
std::string shape(const RecordingSurface& surface) {
    std::string letters;
    for (const SurfaceOp& op : surface.ops()) {
        letters += "stlpe"[int(op.kind)];
    }
    return letters;
}

using PrintOneWaybillTest = PrintTest;

// The page mark is a line from (0, 0) to (1, 1) and comes before the size and texts. No end
// operation follows, so closing the document is left to the caller.
TEST_F(PrintOneWaybillTest, PageMarkComesFirstAndTheDocumentStaysOpen) {
    model.setField(0, "1");
    print(twoTexts());
    EXPECT_EQ(shape(*surface), "lstt");
    const SurfaceOp mark = surface->ops().first();
    EXPECT_EQ(mark.at, (PointMm{0, 0}));
    EXPECT_EQ(mark.to, (PointMm{1, 1}));
}

// Origin and offsets add up: x 31 + 0 − 2 = 29 and y 16.7 − 1 + 1.5 = 17.2; the empty row lands at
// (−2, 0.5). The page mark keeps its place.
TEST_F(PrintOneWaybillTest, OriginAndOffsetsMoveEverythingButThePageMark) {
    model.setField(0, "1");
    model.setSetting(Setting::OffsetDown, "1.5");
    model.setSetting(Setting::OffsetRight, "-2");
    const auto printed = print(twoTexts(), {0, -1});
    expectPrinted(printed, {{"1", 29, 17.2, 12}, {"", -2, 0.5, 12}});
    EXPECT_EQ(surface->ops().first().at, (PointMm{0, 0}));
    EXPECT_EQ(surface->ops().first().to, (PointMm{1, 1}));
}

// " 2mm" reads as 2 and "right", which has no leading number, as 0: x 31 − 23.5 = 7.5 and y 16.7 +
// 3 + 2 = 21.7.
TEST_F(PrintOneWaybillTest, OffsetsAreReadByTheLeadingNumberRule) {
    model.setSetting(Setting::OffsetDown, " 2mm");
    model.setSetting(Setting::OffsetRight, "right");
    const auto printed = print(twoTexts(), {-23.5, 3});
    expectPrinted(printed, {{"", 7.5, 21.7, 12}, {"", -23.5, 5, 12}});
}

// The copy count rounds half to even, and a new page comes only between copies, never after the
// last.
TEST_F(PrintOneWaybillTest, CopiesAreSeparatePagesWithNewPagesOnlyBetweenThem) {
    struct Case {
        const char* name;
        QString copies;
        std::string shape;
    };
    const Case cases[] = {
        {"one copy", "1", "lstt"},
        {"three copies", "3", "lsttplsttplstt"},
        {"2.5 rounds to the even 2", "2.5", "lsttplstt"},
        {"1.5 rounds to the even 2", "1.5", "lsttplstt"},
        {"1.4 rounds to 1", "1.4", "lstt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        model.setSetting(Setting::Copies, c.copies);
        print(twoTexts());
        EXPECT_EQ(shape(*surface), c.shape);
    }
}

TEST_F(PrintOneWaybillTest, EveryCopyPrintsTheSameWaybill) {
    model.setField(0, "7");
    model.setSetting(Setting::Copies, "2");
    const auto printed = print(twoTexts());
    expectPrinted(printed,
                  {{"7", 31, 16.7, 12}, {"", 0, 0, 12}, {"7", 31, 16.7, 12}, {"", 0, 0, 12}});
}

// Each call prints its two copies with one new page between them; the caller adds the page between
// waybills and the end.
TEST_F(PrintOneWaybillTest, GroupPrintingIsOneCallPerWaybillWithANewPageBetween) {
    // Two recipients, two copies each: the caller starts the page between the waybills.
    model.setSetting(Setting::Copies, "2");
    const PrintLayout layout{{}, {FontSizeRow{12}, TextRow{.field = 0, .at = {30, 30}}}};
    RecordingSurface recording(measurer);
    model.setField(0, "one");
    printOneWaybill(model, layout, recording, measurer);
    recording.newPage();
    model.setField(0, "two");
    printOneWaybill(model, layout, recording, measurer);
    recording.end();

    EXPECT_EQ(shape(recording), "lstplstplstplste");
    QStringList texts;
    for (const SurfaceOp& op : recording.texts()) {
        texts << op.text;
    }
    EXPECT_EQ(texts, (QStringList{"one", "one", "two", "two"}));
}

// "0.4" rounds to zero copies, so not even the page mark is put on the surface.
TEST_F(PrintOneWaybillTest, NoCopiesPrintNothing) {
    // The print set-up never lets the copies box fall below 1; without it nothing is printed.
    model.setSetting(Setting::Copies, "0.4");
    print(twoTexts());
    EXPECT_TRUE(surface->ops().isEmpty());
}

} // namespace
} // namespace vr::test
