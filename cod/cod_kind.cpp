/*
 * Builds the cod waybill kind that the shared editor runs with. It covers the fields with their
 * places in twips, typing limits and fate on a new waybill, and the grey captions over the form
 * drawing. It also covers the option and check groups, the picture buttons, and the roles, export
 * lines and account store. makeKind gathers all of these into one EditorKind and links in the
 * kind's settings and print layouts and its amount rules. codKind builds that object once, on
 * first call, and returns it on every later call. The position of each entry in fields() is its
 * index, and the constants such as CollectionAmount, the roles and the money list use those
 * indices, so entries cannot be reordered alone.
 */
#include "cod/cod_kind.h"

#include "cod/amount_rule.h"
#include "cod/print_layout.h"
#include "cod/settings_layout.h"
#include "core/kind/standard_toolbar.h"
#include "core/print/form_width.h"

#include <QtGlobal>

// The form drawing is linked in from this static library; it must be registered by hand.
static void initCodResources() {
    // Registers the linked-in resource data, which makeKind does before it names :/cod/form.svg.
    Q_INIT_RESOURCE(cod);
}

namespace vr::cod {

namespace {

using E = OnNewWaybill;
constexpr Rgb remittanceYellow = 0xFFFF00;
constexpr Rgb collectionYellow = 0xFFFF80;
constexpr Rgb grey = 0x808080;
constexpr Rgb white = 0xFFFFFF;

// Builds a FieldSpec from UTF-8 literals. place is left, top, width and height in twips, at 15 per
// pixel, as the overlay's 390, 765 twips being 26, 51 pixels shows. background is pale unless a
// colour is passed.
FieldSpec f(const char* role, const char* displayName, TwipRect place, int max, double pt, E onNew,
            bool kept, Rgb background = 0xFFFFC0) {
    FieldSpec field{QString::fromUtf8(role), place, max, pt, onNew, kept, background};
    field.displayName = QString::fromUtf8(displayName);
    return field;
}

// An amount the form prints one digit to a box: its typing limit counts digits, not the commas
// people write between thousands.
FieldSpec amount(FieldSpec field) {
    // The limit counts digits only, so 1,234,567 fits a limit of 7 although it is nine characters
    // as typed.
    field.limitCounts = LimitCounts::DigitsOfAmount;
    return field;
}

// The sender, transfer account and bank fields pass keep and true and so come back on a new
// waybill. The recipient, amounts, dates, charges and tracking numbers pass empty and false.
QList<FieldSpec> fields() {
    const E empty = E::Empty, keep = E::Keep;
    return {
        f("recipient postal code", "お届け先 郵便番号", {1290, 840, 1215, 360}, 0, 12, empty,
          false),
        f("recipient address line 1", "お届け先 おところ（1行目）", {570, 1455, 1935, 360}, 0, 12,
          empty, false),
        f("recipient address line 2", "お届け先 おところ（2行目）", {570, 1935, 1935, 360}, 0, 12,
          empty, false),
        f("recipient name", "お届け先 おなまえ", {570, 2610, 1935, 360}, 0, 12, empty, false),
        f("recipient phone", "お届け先 でんわ", {1050, 3075, 1455, 360}, 0, 12, empty, false),
        f("sender postal code", "ご依頼主 郵便番号", {1290, 3540, 1215, 360}, 0, 12, keep, true),
        f("sender address line 1", "ご依頼主 おところ（1行目）", {570, 4155, 1935, 360}, 0, 12,
          keep, true),
        f("sender address line 2", "ご依頼主 おところ（2行目）", {570, 4635, 1935, 360}, 0, 12,
          keep, true),
        f("sender name", "ご依頼主 おなまえ", {570, 5310, 1935, 360}, 0, 12, keep, true),
        amount(f("remittance amount", "④送金額", {3420, 810, 930, 360}, 7, 12, empty, false,
                 remittanceYellow)),
        amount(f("collection amount", "①引換金額", {3420, 1260, 930, 360}, 7, 12, empty, false,
                 collectionYellow)),
        amount(f("tax amount", "②消費税額など", {3420, 1710, 930, 360}, 7, 12, empty, false)),
        f("delivery month", "配達希望日（月）", {4455, 1080, 375, 360}, 2, 12, empty, false),
        f("delivery day", "配達希望日（日）", {5055, 1080, 375, 360}, 2, 12, empty, false),
        f("item name", "品名", {4890, 1665, 3255, 360}, 0, 12, empty, false),
        f("declared value", "損害要償額", {7320, 2130, 615, 360}, 7, 12, empty, false),
        f("transfer account symbol", "ゆうちょ 口座記号", {3570, 2640, 1095, 360}, 5, 12, keep,
          true),
        f("transfer account check digit", "ゆうちょ 口座記号の検査数字", {4890, 2640, 375, 360}, 1,
          12, keep, true),
        f("transfer account number", "ゆうちょ 口座番号", {5490, 2640, 2400, 360}, 8, 12, keep,
          true),
        f("bank code", "金融機関コード", {4530, 3075, 1095, 360}, 4, 12, keep, true),
        f("bank name", "金融機関名", {6465, 3075, 1710, 360}, 0, 12, keep, true),
        f("branch code", "支店コード", {4530, 3465, 825, 360}, 3, 12, keep, true),
        f("branch name", "支店名", {6465, 3465, 1710, 360}, 0, 12, keep, true),
        f("account number", "口座番号", {4200, 3855, 1815, 360}, 7, 12, keep, true),
        f("account holder", "加入者名・口座名義", {2760, 4680, 4305, 360}, 30, 12, keep, true),
        // A character per 5 mm step: more than a phone number takes would run off the paper.
        f("sender phone", "ご依頼主 でんわ", {3210, 5385, 2655, 360}, 15, 12, keep, true),
        f("acceptance year", "受付日（年）", {8625, 780, 375, 285}, 4, 9.75, empty, false),
        f("acceptance month", "受付日（月）", {9225, 780, 375, 285}, 2, 9.75, empty, false),
        f("acceptance day", "受付日（日）", {9825, 780, 375, 285}, 2, 9.75, empty, false),
        f("scheduled delivery month", "配達予定日（月）", {9225, 1095, 375, 285}, 2, 9.75, empty,
          false),
        f("scheduled delivery day", "配達予定日（日）", {9825, 1095, 375, 285}, 2, 9.75, empty,
          false),
        f("acceptance office", "受付店", {8850, 1410, 1440, 285}, 0, 9.75, empty, false),
        f("fare", "運賃・料金", {8250, 2820, 615, 285}, 7, 9.75, empty, false),
        f("cod and security charge", "代・セ料", {9150, 2820, 615, 285}, 7, 9.75, empty, false),
        f("stamp amount", "切手", {9495, 3135, 615, 285}, 7, 9.75, empty, false),
        f("amount received", "領収金額", {8610, 3450, 1455, 285}, 7, 9.75, empty, false),
        f("remark", "摘要", {7530, 4515, 1455, 285}, 0, 9.75, empty, false),
        f("same-destination tracking number 1", "同一あて先割引用お問い合わせ番号（1）",
          {7500, 360, 735, 270}, 0, 9, empty, false),
        f("same-destination tracking number 2", "同一あて先割引用お問い合わせ番号（2）",
          {8460, 360, 735, 270}, 0, 9, empty, false),
        f("same-destination tracking number 3", "同一あて先割引用お問い合わせ番号（3）",
          {9420, 360, 735, 270}, 0, 9, empty, false),
    };
}

// A caption in grey at 6.75 pt unless told otherwise, with both trailing flags false; blockTitle
// sets both flags true and uses white 9 pt text.
FormLabel label(const char* text, TwipRect place, double pt = 6.75, Rgb color = grey) {
    return FormLabel{QString::fromUtf8(text), place, pt, color, false, false};
}

// Used for the two tall, narrow titles of the recipient and sender blocks, 240 twips wide and 1920
// high.
FormLabel blockTitle(const char* text, TwipRect place) {
    return FormLabel{QString::fromUtf8(text), place, 9, white, true, true};
}

// The grey captions over the form drawing, beside the fields they name.
QList<FormLabel> labels() {
    // The captions ④ (A-B), ① (A) and ③ (B) match the amount rule: the remittance is the
    // collection amount, less the 200円 stamp duty when that box is ticked.
    return {
        blockTitle("お　届　け　先", {90, 1080, 240, 1920}),
        blockTitle("ご　依　頼　主", {90, 3780, 240, 1920}),
        label("おところ", {570, 1260, 1200, 195}),
        label("おなまえ", {570, 2415, 1200, 195}),
        label("でんわ", {570, 3135, 480, 240}),
        label("おところ", {570, 3960, 1200, 195}),
        label("おなまえ", {570, 5115, 1200, 195}),
        label("でんわ", {2700, 5445, 510, 240}),
        label("④送金額　　　(A-B)", {2580, 780, 840, 420}),
        label("①引換金額　　(A)", {2580, 1230, 840, 420}),
        label("②消費税額　　など", {2580, 1680, 840, 420}),
        label("③印紙代　　　(B)", {2580, 2130, 840, 420}),
        FormLabel{QStringLiteral("配達希望日"), {4455, 855, 1200, 210}, 6.75, white, false, false},
        label("月", {4845, 1140, 195, 240}),
        label("日", {5445, 1140, 195, 240}),
        FormLabel{
            QStringLiteral("配達希望時間帯"), {5655, 705, 2535, 210}, 6.75, white, false, true},
        label("品名", {4455, 1725, 420, 240}),
        // Two words on two lines: the cell is too narrow for the name on one.
        label("損害\n要償額", {6810, 2130, 510, 360}),
        label("円", {7950, 2175, 195, 240}),
        label("ゆうちょ", {2640, 2580, 855, 180}),
        label("金融機関コード", {3870, 3030, 660, 420}),
        label("金融機関名（漢字）", {5685, 3030, 780, 420}),
        label("支店コード", {3840, 3480, 690, 240}),
        label("支店名（漢字）", {5685, 3450, 570, 390}),
        label("口座番号", {6075, 3915, 900, 240}),
        label("加入者名・口座名義（カタカナ）", {2760, 4455, 4305, 210}),
        label("受付日", {8205, 810, 420, 240}, 6),
        label("年", {9015, 810, 195, 240}),
        label("月", {9615, 810, 195, 240}),
        label("日", {10215, 810, 195, 240}),
        label("配達予定日", {8205, 1125, 1005, 240}, 6),
        label("月", {9615, 1125, 195, 240}),
        label("日", {10215, 1125, 195, 240}),
        label("受付店", {8250, 1440, 585, 240}),
        FormLabel{QStringLiteral("サイズ"), {8160, 1755, 300, 480}, 6.75, grey, true, true},
        label("運賃・料金", {8130, 2625, 855, 195}),
        label("円", {8880, 2850, 195, 240}),
        label("代・セ料", {9150, 2625, 735, 195}),
        label("円", {9780, 2850, 195, 240}),
        // The stamp amount box stands in the blanks between 切手 and 円.
        label("（切手　　 　　　円）", {9090, 3165, 1470, 240}),
        label("領収金額", {8190, 3435, 390, 330}),
        label("円", {10080, 3480, 195, 240}),
        label("摘要", {7530, 4320, 600, 195}),
        label("同一あて先割引用お問い合わせ番号", {7500, 150, 2655, 195}),
    };
}

// A button with its caption and its place inside the group's frame. below is a name shown under
// the box, as the bank and account kinds use with an empty caption.
ButtonSpec b(const char* caption, TwipRect place, double pt = 0, const char* below = "") {
    return ButtonSpec{QString::fromUtf8(caption), place, pt, QString::fromUtf8(below)};
}

QList<GroupSpec> optionGroups() {
    // The payment kind is never shown; it is stored and keeps 通常払込 selected.
    GroupSpec option0{
        .name = QStringLiteral("Option0"),
        .frame = {6960, 5520, 3135, 495},
        .visible = false,
        .initialSelection = 0,
        .buttons = {b("通常払込", {0, 0, 1560, 495}), b("電信払込", {1575, 0, 1560, 495})},
    };

    // The time-band buttons step 360 twips across but are 375 wide, so neighbours overlap by 15
    // twips, one pixel.
    GroupSpec option2{
        .name = QStringLiteral("Option2"),
        .frame = {5655, 930, 2535, 615},
        .pushLook = true,
        .doubleClickDeselects = true,
    };
    const char* bands[] = {"午前中",  "12 ～14", "14 ～16", "16 ～18",
                           "18 ～20", "20 ～21", "しない"};
    // Only the last band, しない, is given a size of 8.25 pt; the others pass 0.
    for (int i = 0; i < 7; ++i)
        option2.buttons.append(b(bands[i], {i * 360, 0, 375, 615}, i == 6 ? 8.25 : 0));

    GroupSpec option4{
        .name = QStringLiteral("Option4"),
        .frame = {8220, 2310, 2175, 295},
        .pushLook = true,
        .doubleClickDeselects = true,
        .buttons = {b("持込", {0, 0, 735, 295}), b("集荷", {720, 0, 735, 295}),
                    b("同一", {1440, 0, 735, 295})},
    };

    GroupSpec option5{
        .name = QStringLiteral("Option5"),
        .frame = {8460, 1710, 1935, 585},
        .pushLook = true,
        .doubleClickDeselects = true,
    };
    const char* sizes[] = {"60", "80", "100", "120", "140", "160", "170"};
    // Four sizes to a row: i = 5 ("160") lands at (5 % 4) × 480 = 480 across and (5 / 4) × 290 =
    // 290 down.
    for (int i = 0; i < 7; ++i)
        option5.buttons.append(b(sizes[i], {(i % 4) * 480, (i / 4) * 290, 495, 295}));

    option0.displayName = QStringLiteral("払込方法");
    option2.displayName = QStringLiteral("配達希望時間帯");
    option4.displayName = QStringLiteral("差出方法");
    option5.displayName = QStringLiteral("サイズ");
    return {option0, option2, option4, option5};
}

QList<GroupSpec> checkGroups() {
    GroupSpec check1{
        .name = QStringLiteral("Check1"),
        .frame = {4380, 2115, 2415, 375},
        .pushLook = true,
    };
    const char* marks[] = {"こわれもの", "なまもの", "ビン類", "逆さま厳禁", "下積み　厳禁"};
    for (int i = 0; i < 5; ++i)
        check1.buttons.append(b(marks[i], {i * 480, 0, 495, 375}, i == 4 ? 6 : 6.75));

    // Box 0 of Check2 is the 200円 stamp box. applyAmountRule ticks it when the collection less tax
    // is 50,000 or more, and applyStampDutyStep reads it when it is clicked.
    GroupSpec check2{
        .name = QStringLiteral("Check2"),
        // Wide enough for its caption beside the box, up to the handling marks.
        .frame = {3450, 2220, 900, 195},
        .background = white,
        .buttons = {b("200円", {0, 0, 900, 195})},
    };

    // Each box is only as high as its tick square (14 px), so that the name under a box of the
    // first row stays clear of the second row. The bank kind and the account kind belong to the
    // account: they come back at start with it.
    GroupSpec check3{
        .name = QStringLiteral("Check3"), .frame = {2610, 3060, 1215, 765}, .keptAtStart = true};
    const char* banks[] = {"銀行", "信金", "信組", "労金", "農協", "その他"};
    // Two rows of three: i = 4 (農協) sits at 120 + 1 × 360 = 480 across and 1 × 368 = 368 down.
    for (int i = 0; i < 6; ++i)
        check3.buttons.append(b("", {120 + (i % 3) * 360, (i / 3) * 368, 255, 210}, 0, banks[i]));

    GroupSpec check4{
        .name = QStringLiteral("Check4"), .frame = {2610, 3840, 1215, 375}, .keptAtStart = true};
    const char* accounts[] = {"普通", "当座", "貯蓄"};
    // One row of three, at 120, 480 and 840 twips across.
    for (int i = 0; i < 3; ++i)
        check4.buttons.append(b("", {120 + i * 360, 0, 255, 210}, 0, accounts[i]));

    GroupSpec check5{
        .name = QStringLiteral("Check5"),
        .frame = {210, 330, 1320, 330},
        .background = white,
        .buttons = {b("セキュリティ", {0, 0, 1320, 330})},
    };

    check1.displayName = QStringLiteral("取扱い");
    check2.displayName = QStringLiteral("印紙代");
    check3.displayName = QStringLiteral("金融機関の種類");
    check4.displayName = QStringLiteral("預金種目");
    check5.displayName = QStringLiteral("セキュリティ");
    return {check1, check2, check3, check4, check5};
}

// The standard toolbar comes first, followed by picture buttons 9 and 10 for postal search beside
// each postal code and 11 for the account list. The account store points at button 11.
QList<ImageSpec> images(const EditorKind& kind) {
    QList<ImageSpec> list = standardToolbar(kind.openImage, kind.saveImage);
    list.append({9,
                 Command::PostalSearchRecipient,
                 Container::WaybillPicture,
                 {405, 870, 855, 270},
                 QStringLiteral("ジッパロ"),
                 QStringLiteral(":/icons/zip.svg")});
    list.append({10,
                 Command::PostalSearchSender,
                 Container::WaybillPicture,
                 {405, 3570, 855, 270},
                 QStringLiteral("ジッパロ"),
                 QStringLiteral(":/icons/zip.svg")});
    list.append({11,
                 Command::Accounts,
                 Container::WaybillPicture,
                 {2640, 2760, 855, 225},
                 QStringLiteral("口座番号呼び出し/保存"),
                 QStringLiteral(":/icons/account.svg")});
    return list;
}

EditorKind makeKind() {
    initCodResources();
    EditorKind k;
    k.caption = QStringLiteral("ハコリオ-代金引換[Vorelleアプリ]");
    k.dataSubfolder = QStringLiteral("ハコリオ_代金引換");
    k.settingsFileName = QStringLiteral("yuuP_D.ini");
    k.formDrawing = QStringLiteral(":/cod/form.svg");
    k.pictureSize = {10710, 6060};
    k.fields = fields();
    // The money fields, the digit boxes' amounts and the charges the form prints before "円".
    for (const int money : {RemittanceAmount, CollectionAmount, TaxAmount, DeclaredValue, Fare,
                            CodCharge, StampAmount, AmountReceived})
        k.fields[money].content = FieldContent::Amount;
    k.labels = labels();
    k.optionGroups = optionGroups();
    k.checkGroups = checkGroups();
    // openImage and saveImage must be set before images(k), which hands them to standardToolbar.
    k.openImage = 12;
    k.saveImage = 13;
    k.images = images(k);
    k.swapButton = {120, 3255, 270, 390};
    k.groupOverlay = {390, 765, 2130, 2700}; // 26, 51 pixels, over the recipient block
    // For the 40 fields the list reads 1, 2, …, 39, 0: each index appears once, and field 0 comes
    // last.
    for (int i = 0; i < k.fields.size(); ++i)
        k.enterOrder.append((i + 1) % int(k.fields.size()));
    k.enterStart = 0; // recipient postal code
    // Tells the shared editor which field indices hold each address part, the dates and the item
    // name, and which option group holds the time bands.
    k.roles = {
        .recipient = {.postalCode = RecipientPostalCode,
                      .addressLines = {RecipientAddress1, RecipientAddress2},
                      .name = RecipientName,
                      .phone = RecipientPhone},
        .sender = {.postalCode = SenderPostalCode,
                   .addressLines = {SenderAddress1, SenderAddress2},
                   .name = SenderName,
                   .phone = SenderPhone},
        .acceptanceDate = {AcceptanceYear, AcceptanceMonth, AcceptanceDay},
        .deliveryDate = {.month = DeliveryMonth, .day = DeliveryDay},
        .itemName = ItemName,
        .timeBandGroup = Option2,
    };
    k.startupBoxes = {StartupBox::AutoDay, StartupBox::AutoLoad};
    // A new waybill clears the time band, hand-over way and size, and the handling, 200円 and
    // security boxes. The payment kind and the bank and account kinds stay as they are.
    k.optionGroupsClearedOnNew = {Option2, Option4, Option5};
    k.checkGroupsClearedOnNew = {Check1, Check2, Check5};
    // A remittance typed by hand stands until a rule runs; the new waybill leaves none behind.
    k.fieldsEmptiedLastOnNew = {RemittanceAmount};
    // Caption and field pairs for the end of the text export: item name, remark and the four
    // charges.
    k.textExport.closingLines = {
        {QStringLiteral("品名："), ItemName},        {QStringLiteral("摘要："), Remark},
        {QStringLiteral("運賃料金："), Fare},        {QStringLiteral("代引・セ："), CodCharge},
        {QStringLiteral("切手別掲："), StampAmount}, {QStringLiteral("領収金額："), AmountReceived},
    };
    // The transfer account on the form can be kept in, and recalled from, the shared list.
    k.accountStore = AccountStoreSpec{
        .image = 11,
        .fields = {TransferSymbol, TransferCheckDigit, TransferNumber, AccountHolder},
    };
    k.settingsLayout = &settingsLayout();
    k.printLayout = &printLayout();
    // Needs printLayout and fields to be set already, so it comes after both.
    k.freshPaperWidth_mm = freshPaperWidth_mm(*k.printLayout, k.fields);
    // A change to the collection or tax amount recomputes the remittance and the 200円 box. Ticking
    // or clearing 200円 by hand recomputes the remittance alone.
    k.onFieldChanged = &applyAmountRule;
    k.onCheckClicked = &applyStampDutyStep;
    return k;
}

} // namespace

const EditorKind& codKind() {
    // A function-local static is built once, even when first calls race, and the returned
    // reference stays valid until the program ends.
    static const EditorKind kind = makeKind();
    return kind;
}

} // namespace vr::cod
