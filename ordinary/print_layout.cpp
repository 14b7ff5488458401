#include "ordinary/print_layout.h"

#include "ordinary/ordinary_kind.h"

namespace vr::ordinary {

namespace {

// The absence-hold period in its red box at the lower left; the recipient and sender blocks down
// the left; item, remark, parcel numbers, charges and dates on the right; the same-destination
// number along the top edge; the marks; the note lines in the strip under the form.
//
// A text printed in one piece gets the room before the next printed thing to its right as its
// width limit, or its cell's width where nothing follows, and is shrunk into it when wider: no
// value a field takes runs into its neighbour.
QList<LayoutRow> rows() {
    using P = FittedLinesRow::Placement;
    const QString circle = QStringLiteral("○");
    return {
        FontSizeRow{18},
        TextRow{.field = AbsenceHoldDays, .at = {41, 86}, .widthLimit_mm = 23.5},

        // Recipient block: a postal code of three and four boxes, three address lines measured
        // as one block, the name, the phone.
        FontSizeRow{16},
        BoxedCharactersRow{.field = RecipientPostalCode,
                           .y_mm = 8,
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
        FullWidthTextRow{.field = RecipientPhone, .at = {74.5, 50}, .widthLimit_mm = 53},

        // Sender block: smaller postal code boxes; the address lines follow one another.
        FontSizeRow{11},
        BoxedCharactersRow{.field = SenderPostalCode,
                           .y_mm = 57,
                           .groups = {{76.5, 5.5, 3}, {94.5, 5.5, 4}},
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
        FullWidthTextRow{.field = SenderPhone, .at = {74.5, 90}, .widthLimit_mm = 53},

        // Item name in lines centred in its 18 mm band, and the remark.
        MultiLineTextRow{.field = ItemName,
                         .x_mm = 137,
                         .bandTop_mm = 44,
                         .bandHeight_mm = 18,
                         .startSize_pt = 14,
                         .widthLimit_mm = 45,
                         .heightLimit_mm = 9},
        FittedTextRow{.field = Remark, .at = {137, 68}, .startSize_pt = 14, .widthLimit_mm = 47},

        // Parcel number and count, declared value, and the four charge cells 12.5 mm apart.
        FontSizeRow{11},
        TextRow{.field = ParcelNumber, .at = {193.5, 46}, .widthLimit_mm = 11.5},
        TextRow{.field = ParcelCount, .at = {197.5, 50.5}, .widthLimit_mm = 7.5},
        TextRow{.field = DeclaredValue, .at = {193.5, 59}, .widthLimit_mm = 11.5},
        TextRow{.field = Postage, .at = {136.5, 87.5}, .widthLimit_mm = 12.5},
        TextRow{.field = PackingCharge, .at = {149, 87.5}, .widthLimit_mm = 12.5},
        TextRow{.field = OtherCharges, .at = {161.5, 87.5}, .widthLimit_mm = 12.5},
        TextRow{.field = AmountReceived, .at = {174, 87.5}, .widthLimit_mm = 12.5},

        // Dates, interleaved as the form has always printed them: acceptance year, month, day
        // 11 mm apart; delivery month and day 12.5 mm apart; scheduled month and day 11 mm apart.
        TextRow{.field = AcceptanceYear, .at = {173.5, 18.5}, .widthLimit_mm = 11},
        TextRow{.field = DeliveryMonth, .at = {140, 23}, .widthLimit_mm = 12.5},
        TextRow{.field = ScheduledDeliveryMonth, .at = {184.5, 25}, .widthLimit_mm = 11},
        TextRow{.field = AcceptanceMonth, .at = {184.5, 18.5}, .widthLimit_mm = 11},
        TextRow{.field = DeliveryDay, .at = {152.5, 23}, .widthLimit_mm = 12.5},
        TextRow{.field = ScheduledDeliveryDay, .at = {195.5, 25}, .widthLimit_mm = 11},
        TextRow{.field = AcceptanceDay, .at = {195.5, 18.5}, .widthLimit_mm = 11},

        TextRow{.field = Size, .at = {154, 78.8}, .widthLimit_mm = 20.5},
        TextRow{.field = WeightKg, .at = {174.5, 78.8}, .widthLimit_mm = 20.5},
        FittedTextRow{
            .field = AcceptanceOffice, .at = {145, 74.5}, .startSize_pt = 11, .widthLimit_mm = 40},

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
                      .optionAt = {{137.5, 31.5},
                                   {147.2, 31.5},
                                   {156.9, 31.5},
                                   {166.6, 31.5},
                                   {176.3, 31.5},
                                   {186, 31.5},
                                   {196.7, 31.5}}},
        OptionMarkRow{.group = Option3, // 必要 不要
                      .mark = circle,
                      .optionAt = {{135, 9}, {141.5, 9}}},
        FontSizeRow{14},
        OptionMarkRow{.group = Option4, // 持込 集荷 同一
                      .mark = circle,
                      .optionAt = {{192.5, 64.4}, {192.5, 69}, {192.5, 73.4}}},
        CheckMarkRow{
            .group = Check1, // こわれもの なまもの ビン類 逆さま厳禁 下積み厳禁
            .mark = circle,
            .boxAt = {{140.5, 39.5}, {154.35, 39.5}, {168.2, 39.5}, {182.05, 39.5}, {195.9, 39.5}}},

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
    // The ordinary form stands 23.5 mm further left and 3 mm lower on the carrier's paper than
    // its rows say.
    static const PrintLayout layout{{-23.5, 3}, rows()};
    return layout;
}

} // namespace vr::ordinary
