#include "cod/print_layout.h"

#include "cod/cod_kind.h"

namespace vr::cod {

namespace {

// The recipient and sender blocks down the left; money and the remittance accounts in the middle;
// dates, item, charges and marks on the right; the security tick and the same-destination
// tracking number along the top. The payment kind (Option0) is never printed.
//
// A text printed in one piece gets the room before the next printed thing to its right as its
// width limit, or its cell's width where nothing follows, and is shrunk into it when wider: no
// value a field takes runs into its neighbour.
QList<LayoutRow> rows() {
    using P = FittedLinesRow::Placement;
    const QString tick = QStringLiteral("レ");
    const QString circle = QStringLiteral("○");
    // A group of three digit boxes and a group of four.
    const QList<BoxGroup> postalCodeBoxes = {{31, 8, 3}, {57, 7.5, 4}};
    return {
        // Recipient block.
        FontSizeRow{16},
        BoxedCharactersRow{.field = RecipientPostalCode,
                           .y_mm = 16.7,
                           .groups = postalCodeBoxes,
                           .cleaning = Cleaning::PostalCode},
        FittedLinesRow{.fields = {RecipientAddress1, RecipientAddress2},
                       .at = {{30, 27.7}, {30, 35.3}},
                       .placement = P::OwnPoints,
                       .startSize_pt = 14,
                       .widthLimit_mm = 55},
        FittedTextRow{
            .field = RecipientName, .at = {30, 46.2}, .startSize_pt = 14, .widthLimit_mm = 55},
        FontSizeRow{12},
        // The block's width, as its name and address lines have.
        TextRow{.field = RecipientPhone, .at = {30, 56.5}, .widthLimit_mm = 55},

        // Sender block.
        FontSizeRow{16},
        BoxedCharactersRow{.field = SenderPostalCode,
                           .y_mm = 65,
                           .groups = postalCodeBoxes,
                           .cleaning = Cleaning::PostalCode},
        FittedLinesRow{.fields = {SenderAddress1, SenderAddress2},
                       .at = {{30, 76}, {30, 83.6}},
                       .placement = P::OwnPoints,
                       .startSize_pt = 14,
                       .widthLimit_mm = 55},
        FittedTextRow{
            .field = SenderName, .at = {30, 94.5}, .startSize_pt = 14, .widthLimit_mm = 55},

        // Amounts, one digit per box, right-aligned, in the plain digits the amount rule reads
        // (12,000 typed prints 12000); the tax row's boxes are a little narrower.
        FontSizeRow{12},
        RightAlignedBoxesRow{.field = RemittanceAmount,
                             .at = {97, 16.3},
                             .count = 7,
                             .pitch_mm = 6.12,
                             .printedAs = PrintedAs::Amount},
        RightAlignedBoxesRow{.field = CollectionAmount,
                             .at = {97, 24.45},
                             .count = 7,
                             .pitch_mm = 6.12,
                             .printedAs = PrintedAs::Amount},
        RightAlignedBoxesRow{.field = TaxAmount,
                             .at = {97, 32.6},
                             .count = 7,
                             .pitch_mm = 6.1,
                             .printedAs = PrintedAs::Amount},
        CheckMarkRow{.group = Check2, .mark = tick, .boxAt = {{128, 39.5}}}, // 200円 stamp duty

        // The postal transfer account, the bank account and its holder, the sender's phone.
        FontSizeRow{12},
        RightAlignedBoxesRow{.field = TransferSymbol, .at = {93, 47}, .count = 5, .pitch_mm = 6},
        TextRow{.field = TransferCheckDigit, .at = {123, 47}, .widthLimit_mm = 8},
        RightAlignedBoxesRow{.field = TransferNumber, .at = {131, 47}, .count = 8, .pitch_mm = 6},
        CharacterRunRow{.field = BankCode, .at = {111.5, 56}, .pitch_mm = 5.1, .size_pt = 12},
        CharacterRunRow{.field = BranchCode, .at = {111.5, 63.3}, .pitch_mm = 5.1, .size_pt = 12},
        CharacterRunRow{
            .field = AccountNumber, .at = {111.5, 71.9}, .pitch_mm = 5.1, .size_pt = 12},
        FittedTextRow{.field = BankName, .at = {137, 56}, .startSize_pt = 12, .widthLimit_mm = 50},
        FittedTextRow{
            .field = BranchName, .at = {137, 63.3}, .startSize_pt = 12, .widthLimit_mm = 50},
        // The holder's boxes take fifteen characters a row, in two rows.
        CharacterRunRow{.field = AccountHolder,
                        .at = {92, 81},
                        .pitch_mm = 5,
                        .size_pt = 11,
                        .wrapAfter = 15,
                        .wrapStep_mm = 7},
        FontSizeRow{12},
        CharacterRunRow{
            .field = SenderPhone, .at = {92.5, 96}, .pitch_mm = 5, .cleaning = Cleaning::Phone},

        // Dates, item, office and charges.
        FontSizeRow{14},
        TextRow{.field = DeliveryMonth, .at = {140.2, 20}, .widthLimit_mm = 10.1},
        TextRow{.field = DeliveryDay, .at = {150.3, 20}, .widthLimit_mm = 10.1},
        FontSizeRow{12},
        RightAlignedTextRow{
            .field = AcceptanceYear, .at = {200, 13}, .positions = 4, .widthLimit_mm = 12.7},
        // The day cells are as wide as the month cells beside them.
        TextRow{.field = AcceptanceMonth, .at = {212.7, 13}, .widthLimit_mm = 9.1},
        TextRow{.field = AcceptanceDay, .at = {221.8, 13}, .widthLimit_mm = 9.1},
        TextRow{.field = ScheduledMonth, .at = {212.7, 20.1}, .widthLimit_mm = 9.1},
        TextRow{.field = ScheduledDay, .at = {221.8, 20.1}, .widthLimit_mm = 9.1},
        FittedTextRow{.field = ItemName, .at = {140, 33}, .startSize_pt = 14, .widthLimit_mm = 48},
        FontSizeRow{10},
        // Up to the acceptance kind's first circle.
        RightAlignedTextRow{
            .field = DeclaredValue, .at = {174, 40.5}, .positions = 7, .widthLimit_mm = 23.2},
        FittedTextRow{
            .field = AcceptanceOffice, .at = {202, 25.5}, .startSize_pt = 10, .widthLimit_mm = 25},
        FontSizeRow{10},
        TextRow{.field = Fare, .at = {194, 48.5}, .widthLimit_mm = 12.3},
        TextRow{.field = CodCharge, .at = {206.3, 48.5}, .widthLimit_mm = 12.3},
        TextRow{.field = StampAmount, .at = {210, 52}, .widthLimit_mm = 12.3},
        TextRow{.field = AmountReceived, .at = {204, 55}, .widthLimit_mm = 18.3},

        // Marks, listed in the index order of their boxes and buttons.
        FontSizeRow{12},
        CheckMarkRow{
            .group = Check3, // 銀行 信金 信組, then 労金 農協 その他
            .mark = tick,
            .boxAt = {{91, 55.5}, {96, 55.5}, {101, 55.5}, {91, 62.7}, {96, 62.7}, {101, 62.7}}},
        CheckMarkRow{.group = Check4, // 普通 当座 貯蓄
                     .mark = tick,
                     .boxAt = {{91, 71.5}, {96, 71.5}, {101, 71.5}}},
        OptionMarkRow{.group = Option2, // 午前中, 12 ～14 to 20 ～21, しない: 4.33 mm apart
                      .mark = circle,
                      .optionAt = {{161, 18.7},
                                   {165.33, 18.7},
                                   {169.66, 18.7},
                                   {173.99, 18.7},
                                   {178.32, 18.7},
                                   {182.65, 18.7},
                                   {186.98, 18.7}}},
        CheckMarkRow{
            .group = Check1, // こわれもの なまもの ビン類 逆さま厳禁 下積み厳禁
            .mark = circle,
            .boxAt = {{140, 39.5}, {146.75, 39.5}, {153.5, 39.5}, {160.25, 39.5}, {167, 39.5}}},
        OptionMarkRow{.group = Option5, // 60 80 100 120, then 140 160 170
                      .mark = circle,
                      .optionAt = {{202, 29.4},
                                   {209, 29.4},
                                   {216, 29.4},
                                   {223, 29.4},
                                   {202, 33.5},
                                   {209, 33.5},
                                   {216, 33.5}}},
        OptionMarkRow{.group = Option4, // 持込 集荷 同一
                      .mark = circle,
                      .optionAt = {{197.2, 38.5}, {208.6, 38.5}, {220, 38.5}}},
        FontSizeRow{12},
        CheckMarkRow{.group = Check5, .mark = tick, .boxAt = {{17.5, 7}}}, // セキュリティ

        // Top row: only the parts of the tracking number that were filled in.
        FontSizeRow{14},
        TextRow{
            .field = TrackingPart1, .at = {177, 7.5}, .onlyIfNotEmpty = true, .widthLimit_mm = 19},
        TextRow{
            .field = TrackingPart2, .at = {196, 7.5}, .onlyIfNotEmpty = true, .widthLimit_mm = 19},
        TextRow{
            .field = TrackingPart3, .at = {215, 7.5}, .onlyIfNotEmpty = true, .widthLimit_mm = 16},
        FittedTextRow{.field = Remark, .at = {171.6, 83}, .startSize_pt = 10, .widthLimit_mm = 30},
    };
}

} // namespace

const PrintLayout& printLayout() {
    // The whole form stands one millimetre higher on the carrier's paper than its rows say.
    static const PrintLayout layout{{0, -1}, rows()};
    return layout;
}

} // namespace vr::cod
