#include "collect/print_layout.h"

#include "collect/collect_kind.h"

namespace vr::collect {

namespace {

// The size marks stand at equal steps across the size row: 35.5 mm for the six steps from 60 to
// 170, kept exact rather than rounded to the form's printed hundredths.
QList<PointMm> sizeMarks() {
    QList<PointMm> at;
    for (int i = 0; i < 7; ++i)
        at.append({148 + i * 35.5 / 6, 65.5});
    return at;
}

// The handling office and the person in charge in their boxes at the lower left; the recipient
// and sender blocks down the left with the phones split at their hyphens into the form's three
// cells; item, remark, parcel numbers, charges and dates on the right; the same-destination
// number along the top edge; the marks; the note lines in the strip under the form.
//
// A text printed in one piece gets the room before the next printed thing to its right as its
// width limit, or its cell's width where nothing follows, and is shrunk into it when wider: no
// value a field takes runs into its neighbour.
QList<LayoutRow> rows() {
    using P = FittedLinesRow::Placement;
    const QString circle = QStringLiteral("○");
    return {
        FontSizeRow{11},
        // The left column ends where the address blocks begin.
        TextRow{.field = HandlingOffice, .at = {30, 79}, .widthLimit_mm = 34.5},
        TextRow{.field = PersonInCharge, .at = {30, 90.5}, .widthLimit_mm = 34.5},

        // Recipient block: postal code in three and four boxes, three address lines measured as
        // one block, the name, the phone in its three cells.
        FontSizeRow{16},
        BoxedCharactersRow{.field = RecipientPostalCode,
                           .y_mm = 8.5,
                           .groups = {{70, 9, 3}, {98, 9, 4}},
                           .cleaning = Cleaning::PostalCode,
                           .fullWidth = true},
        FontSizeRow{11},
        FittedLinesRow{.fields = {RecipientAddress1, RecipientAddress2, RecipientAddress3},
                       .at = {{64.5, 21}, {64.5, 27}, {64.5, 33}},
                       .placement = P::OwnPoints,
                       .startSize_pt = 11,
                       .widthLimit_mm = 65},
        FittedTextRow{
            .field = RecipientName, .at = {64.5, 43}, .startSize_pt = 14, .widthLimit_mm = 63},
        FontSizeRow{11},
        HyphenSplitTextRow{.field = RecipientPhone,
                           .y_mm = 50,
                           .wholeX_mm = 74.5,
                           .partX_mm = {76, 92, 108},
                           .rightEdge_mm = 127.5},

        // Sender block: smaller postal code boxes; the address lines follow one another.
        FontSizeRow{11},
        BoxedCharactersRow{.field = SenderPostalCode,
                           .y_mm = 57,
                           .groups = {{78, 5.5, 3}, {96, 5.5, 4}},
                           .cleaning = Cleaning::PostalCode,
                           .fullWidth = true},
        FittedLinesRow{.fields = {SenderAddress1, SenderAddress2, SenderAddress3},
                       .at = {{64.5, 66}},
                       .placement = P::Stacked,
                       .startSize_pt = 11,
                       .widthLimit_mm = 65},
        FittedTextRow{
            .field = SenderName, .at = {64.5, 83}, .startSize_pt = 14, .widthLimit_mm = 63},
        FontSizeRow{11},
        HyphenSplitTextRow{.field = SenderPhone,
                           .y_mm = 90,
                           .wholeX_mm = 74.5,
                           .partX_mm = {76, 92, 108},
                           .rightEdge_mm = 127.5},

        // The item name has one line on this form: it prints in one piece as typed, "\n" too.
        FittedTextRow{.field = ItemName, .at = {137, 41}, .startSize_pt = 14, .widthLimit_mm = 45},
        FittedTextRow{.field = Remark, .at = {147, 61}, .startSize_pt = 14, .widthLimit_mm = 40},

        // Parcel number and count, and the three charge cells 9 mm apart.
        FontSizeRow{11},
        TextRow{.field = ParcelNumber, .at = {193, 38}, .widthLimit_mm = 12},
        TextRow{.field = ParcelCount, .at = {196, 43}, .widthLimit_mm = 9},
        TextRow{.field = Postage, .at = {140, 75.5}, .widthLimit_mm = 9},
        TextRow{.field = PackingCharge, .at = {149, 75.5}, .widthLimit_mm = 9},
        TextRow{.field = OtherCharges, .at = {158, 75.5}, .widthLimit_mm = 9},

        // Dates, interleaved as the form has always printed them: acceptance year, month, day
        // 11 mm apart; delivery month and day 12.5 mm apart; scheduled month and day 11 mm apart.
        TextRow{.field = AcceptanceYear, .at = {174, 16.5}, .widthLimit_mm = 11},
        TextRow{.field = DeliveryMonth, .at = {140, 22}, .widthLimit_mm = 12.5},
        TextRow{.field = ScheduledDeliveryMonth, .at = {185, 22}, .widthLimit_mm = 11},
        TextRow{.field = AcceptanceMonth, .at = {185, 16.5}, .widthLimit_mm = 11},
        TextRow{.field = DeliveryDay, .at = {152.5, 22}, .widthLimit_mm = 12.5},
        TextRow{.field = ScheduledDeliveryDay, .at = {196, 22}, .widthLimit_mm = 11},
        TextRow{.field = AcceptanceDay, .at = {196, 16.5}, .widthLimit_mm = 11},

        FittedTextRow{
            .field = AcceptanceOffice, .at = {147, 53}, .startSize_pt = 11, .widthLimit_mm = 40},

        // Above the form's top edge until the offsets bring it down: only the parts filled in.
        FontSizeRow{13},
        TextRow{.field = SameDestinationNumber1,
                .at = {155, -3},
                .onlyIfNotEmpty = true,
                .widthLimit_mm = 15},
        TextRow{.field = SameDestinationNumber2,
                .at = {170, -3},
                .onlyIfNotEmpty = true,
                .widthLimit_mm = 20},
        TextRow{.field = SameDestinationNumber3,
                .at = {190, -3},
                .onlyIfNotEmpty = true,
                .widthLimit_mm = 15},

        // Marks.
        FontSizeRow{22},
        OptionMarkRow{.group = Option2, // 午前中, 12～14 to 20～21, 希望しない
                      .mark = circle,
                      .optionAt = {{137.5, 29},
                                   {147.2, 29},
                                   {156.9, 29},
                                   {166.6, 29},
                                   {176.3, 29},
                                   {186, 29},
                                   {196.2, 29}}},
        OptionMarkRow{.group = Option3, // 必要 不要
                      .mark = circle,
                      .optionAt = {{136, 8}, {142, 8}}},
        FontSizeRow{14},
        // 持込 and 集荷; the paper has no place for the hidden third button (同一).
        OptionMarkRow{.group = Option4, .mark = circle, .optionAt = {{138, 57.5}, {138, 61.5}}},
        CheckMarkRow{
            .group = Check1, // こわれもの なまもの ビン類 逆さま厳禁 下積み厳禁
            .mark = circle,
            .boxAt = {{139.5, 46.5}, {153.35, 46.5}, {167.2, 46.5}, {181.05, 46.5}, {194.9, 46.5}}},
        OptionMarkRow{.group = Option5, .mark = circle, .optionAt = sizeMarks()}, // 60 to 170

        // The note lines under the form; the right ones are never on screen but still print.
        FontSizeRow{11},
        StackedLinesRow{
            .fields = {NoteLine1, NoteLine2, NoteLine3}, .at = {25, 105}, .widthLimit_mm = 102},
        StackedLinesRow{.fields = {RightNoteLine1, RightNoteLine2, RightNoteLine3},
                        .at = {127, 105},
                        .widthLimit_mm = 102},
    };
}

} // namespace

const PrintLayout& printLayout() {
    // The freight-collect form stands where the ordinary form stands on the carrier's paper:
    // 23.5 mm further left and 3 mm lower than its rows say.
    static const PrintLayout layout{{-23.5, 3}, rows()};
    return layout;
}

} // namespace vr::collect
