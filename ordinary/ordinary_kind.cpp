/*
 * Describes the ordinary waybill form as one EditorKind: its fields, button groups, postal-search
 * images, Enter order, field roles, text-export closing lines and layouts. makeKind fills these in
 * an order where later parts read earlier ones. ordinaryKind builds the kind once, on first use,
 * and hands out the same constant object afterwards.
 */
#include "ordinary/ordinary_kind.h"

#include "core/kind/standard_toolbar.h"
#include "core/print/form_width.h"
#include "ordinary/print_layout.h"
#include "ordinary/settings_layout.h"

#include <QHash>
#include <QtGlobal>

// The form drawing is linked in from this static library; it must be registered by hand.
static void initOrdinaryResources() {
    // Must run before the form drawing at :/ordinary/form.svg can be found; makeKind calls it
    // first.
    Q_INIT_RESOURCE(ordinary);
}

namespace vr::ordinary {

namespace {

// Short aliases used by the field table: recipient fields take empty, sender fields keep.
constexpr OnNewWaybill empty = OnNewWaybill::Empty;
constexpr OnNewWaybill keep = OnNewWaybill::Keep;

// Every field takes any length; text too wide for its box is shrunk on paper.
QList<FieldSpec> fields() {
    // The list's order is the fields' numbering: makeKind indexes k.fields by names such as
    // Postage, and enterOrder's default step goes to the next entry listed. Places are in twips,
    // left and top first, at 15 twips to a pixel. For example, the recipient postal code at 2640,
    // 525 starts 176 by 35 pixels in.
    return {
        {.role = "recipient postal code",
         .place = {2640, 525, 1575, 360},
         .onNew = empty,
         .displayName = "お届け先 郵便番号"},
        {.role = "recipient address line 1",
         .place = {2280, 885, 2655, 360},
         .onNew = empty,
         .displayName = "お届け先 おところ（1行目）"},
        {.role = "recipient address line 2",
         .place = {2280, 1245, 2655, 360},
         .onNew = empty,
         .displayName = "お届け先 おところ（2行目）"},
        {.role = "recipient address line 3",
         .place = {2280, 1605, 2655, 360},
         .onNew = empty,
         .displayName = "お届け先 おところ（3行目）"},
        {.role = "recipient name",
         .place = {2280, 1965, 2415, 360},
         .onNew = empty,
         .displayName = "お届け先 おなまえ"},
        {.role = "recipient phone",
         .place = {2280, 2325, 2415, 360},
         .onNew = empty,
         .displayName = "お届け先 でんわ"},
        {.role = "sender postal code",
         .place = {2640, 2745, 1575, 360},
         .onNew = keep,
         .displayName = "ご依頼主 郵便番号"},
        {.role = "sender address line 1",
         .place = {2280, 3105, 2655, 360},
         .onNew = keep,
         .displayName = "ご依頼主 おところ（1行目）"},
        {.role = "sender address line 2",
         .place = {2280, 3465, 2655, 360},
         .onNew = keep,
         .displayName = "ご依頼主 おところ（2行目）"},
        {.role = "sender address line 3",
         .place = {2280, 3825, 2655, 360},
         .onNew = keep,
         .displayName = "ご依頼主 おところ（3行目）"},
        {.role = "sender name",
         .place = {2280, 4185, 2415, 360},
         .onNew = keep,
         .displayName = "ご依頼主 おなまえ"},
        {.role = "sender phone",
         .place = {2280, 4545, 2415, 360},
         .onNew = keep,
         .displayName = "ご依頼主 でんわ"},
        {.role = "delivery month",
         .place = {5280, 1253, 375, 360},
         .onNew = empty,
         .displayName = "配達希望日（月）"},
        {.role = "delivery day",
         .place = {6000, 1253, 375, 360},
         .onNew = empty,
         .displayName = "配達希望日（日）"},
        {.role = "acceptance year",
         .place = {6960, 1020, 375, 312},
         .fontPt = 9.75,
         .onNew = keep,
         .displayName = "受付日（年）"},
        {.role = "acceptance month",
         .place = {7560, 1020, 375, 312},
         .fontPt = 9.75,
         .onNew = keep,
         .displayName = "受付日（月）"},
        {.role = "acceptance day",
         .place = {8160, 1020, 375, 312},
         .fontPt = 9.75,
         .onNew = keep,
         .displayName = "受付日（日）"},
        {.role = "scheduled delivery month",
         .place = {7560, 1361, 375, 312},
         .fontPt = 9.75,
         .onNew = empty,
         .displayName = "配達予定日（月）"},
        {.role = "scheduled delivery day",
         .place = {8160, 1361, 375, 312},
         .fontPt = 9.75,
         .onNew = empty,
         .displayName = "配達予定日（日）"},
        {.role = "size",
         .place = {6000, 4215, 735, 285},
         .fontPt = 9.75,
         .onNew = empty,
         .displayName = "サイズ"},
        {.role = "item name",
         .place = {5160, 3000, 2055, 360},
         .onNew = empty,
         .displayName = "品名"},
        {.role = "remark", .place = {5760, 3480, 1935, 360}, .onNew = empty, .displayName = "摘要"},
        {.role = "postage",
         .place = {5160, 4535, 615, 285},
         .fontPt = 9.75,
         .onNew = empty,
         .displayName = "郵便料金"},
        {.role = "packing materials charge",
         .place = {5880, 4535, 615, 285},
         .fontPt = 9.75,
         .onNew = empty,
         .displayName = "包装用品"},
        {.role = "other charges",
         .place = {6600, 4535, 615, 285},
         .fontPt = 9.75,
         .onNew = empty,
         .displayName = "その他の料金"},
        {.role = "amount received",
         .place = {7320, 4535, 735, 285},
         .fontPt = 9.75,
         .onNew = empty,
         .displayName = "領収金額"},
        {.role = "bottom note line 1",
         .place = {960, 5074, 3135, 285},
         .fontPt = 9.75,
         .onNew = keep,
         .displayName = "下欄（1行目）"},
        {.role = "bottom note line 2",
         .place = {960, 5329, 3135, 285},
         .fontPt = 9.75,
         .onNew = keep,
         .displayName = "下欄（2行目）"},
        {.role = "bottom note line 3",
         .place = {960, 5584, 3135, 285},
         .fontPt = 9.75,
         .onNew = keep,
         .displayName = "下欄（3行目）"},
        // The right note lines only come from a file; they are printed but never shown.
        {.role = "right note line 1",
         .place = {6000, 5074, 3135, 285},
         .fontPt = 9.75,
         .onNew = keep,
         .shown = false,
         .displayName = "右下欄（1行目）"},
        {.role = "right note line 2",
         .place = {6000, 5329, 3135, 285},
         .fontPt = 9.75,
         .onNew = keep,
         .shown = false,
         .displayName = "右下欄（2行目）"},
        {.role = "right note line 3",
         .place = {6000, 5584, 3135, 285},
         .fontPt = 9.75,
         .onNew = empty,
         .shown = false,
         .displayName = "右下欄（3行目）"},
        {.role = "same-destination tracking number 1",
         .place = {6720, 28, 495, 315},
         .fontPt = 11.25,
         .onNew = empty,
         .displayName = "同一あて先割引用お問い合わせ番号（1）"},
        {.role = "same-destination tracking number 2",
         .place = {7440, 28, 615, 315},
         .fontPt = 11.25,
         .onNew = empty,
         .displayName = "同一あて先割引用お問い合わせ番号（2）"},
        {.role = "same-destination tracking number 3",
         .place = {8280, 28, 855, 315},
         .fontPt = 11.25,
         .onNew = empty,
         .displayName = "同一あて先割引用お問い合わせ番号（3）"},
        {.role = "absence-hold days",
         .place = {240, 4365, 735, 405},
         .onNew = empty,
         .displayName = "不在留置期間"},
        {.role = "parcel number",
         .place = {7320, 2760, 375, 285},
         .fontPt = 9.75,
         .onNew = empty,
         .displayName = "個目"},
        {.role = "parcel count",
         .place = {8040, 2760, 375, 285},
         .fontPt = 9.75,
         .onNew = empty,
         .displayName = "個口"},
        {.role = "declared value",
         .place = {7800, 3120, 735, 285},
         .fontPt = 9.75,
         .onNew = empty,
         .displayName = "価格"},
        {.role = "acceptance office",
         .place = {5760, 3900, 1935, 285},
         .fontPt = 9.75,
         .onNew = empty,
         .displayName = "受付店"},
        {.role = "weight in kg",
         .place = {7320, 4215, 735, 285},
         .fontPt = 9.75,
         .onNew = keep,
         .displayName = "重量（kg）"},
    };
}

// A pt of 0, the default, is passed through as the button's fontPt. The places given here start at
// 0, 0, inside the group's frame.
ButtonSpec button(const char* caption, TwipRect place, double pt = 0) {
    return ButtonSpec{.caption = QString::fromUtf8(caption), .place = place, .fontPt = pt};
}

// The time-band and handling-mark buttons are 25 pixels high, and most of their captions take
// two lines. The typeface standing in for ＭＳ Ｐゴシック sets its lines wider apart than its
// size: two lines of 9 or 8.25 pt need 26 or 24 pixels where the button's face has 23, while at
// 7.5 pt (10 pixels) they take 22. ビン類 keeps one line at the window's size. At that size
// 希望しない and なまもの are a little narrower than the other buttons, so that their lines still
// part as at the larger sizes: 希望し over ない, なま over もの.
constexpr double twoLinePt = 7.5;

// The time-band buttons stand 480 twips apart but are 495 wide, so neighbours overlap by 15 twips,
// one pixel. The last, at 570 wide, ends at 2880 + 570 = 3450, inside the frame's 3495.
QList<GroupSpec> optionGroups() {
    GroupSpec timeBand{
        .name = QStringLiteral("Option2"),
        .frame = {5160, 1871, 3495, 375},
        .pushLook = true,
        .doubleClickDeselects = true,
        .buttons = {button("午前中", {0, 0, 495, 375}, twoLinePt),
                    button("12～14", {480, 0, 495, 375}, twoLinePt),
                    button("14～16", {960, 0, 495, 375}, twoLinePt),
                    button("16～18", {1440, 0, 495, 375}, twoLinePt),
                    button("18～20", {1920, 0, 495, 375}, twoLinePt),
                    button("20～21", {2400, 0, 495, 375}, twoLinePt),
                    button("希望しない", {2880, 0, 570, 375}, twoLinePt)},
    };
    // The second button ends at 480 + 495 = 975, exactly the frame's width.
    GroupSpec deliveryNotice{
        .name = QStringLiteral("Option3"),
        .frame = {5080, 720, 975, 255},
        .pushLook = true,
        .doubleClickDeselects = true,
        .buttons = {button("必要", {0, 0, 495, 255}), button("不要", {480, 0, 495, 255})},
    };
    // A column rather than a row: the buttons step down 240 twips, and the last ends at 480 + 255
    // = 735, the frame's height.
    GroupSpec acceptanceKind{
        .name = QStringLiteral("Option4"),
        .frame = {7800, 3447, 735, 735},
        .pushLook = true,
        .doubleClickDeselects = true,
        .buttons = {button("持込", {0, 0, 735, 255}), button("集荷", {0, 240, 735, 255}),
                    button("同一", {0, 480, 735, 255})},
    };
    timeBand.displayName = QStringLiteral("配達希望時間帯");
    deliveryNotice.displayName = QStringLiteral("お届け通知");
    acceptanceKind.displayName = QStringLiteral("差出方法");
    // This order is the order of k.optionGroups. makeKind names these groups Option2, Option3 and
    // Option4 for the time-band role and for clearing on a new waybill.
    return {timeBand, deliveryNotice, acceptanceKind};
}

// Unlike the option groups, this group leaves doubleClickDeselects unset. Buttons sit 720 twips
// apart; ビン類 alone gets no point size.
QList<GroupSpec> checkGroups() {
    GroupSpec handling{
        .name = QStringLiteral("Check1"),
        .frame = {5119, 2302, 3615, 375},
        .pushLook = true,
        .buttons = {button("こわれもの", {0, 0, 735, 375}, twoLinePt),
                    button("　なま　もの", {720, 0, 705, 375}, twoLinePt),
                    button("ビン類", {1440, 0, 735, 375}),
                    button("逆さま厳禁", {2160, 0, 735, 375}, twoLinePt),
                    button("下積み　厳禁", {2880, 0, 735, 375}, twoLinePt)},
    };
    handling.displayName = QStringLiteral("取扱い");
    return {handling};
}

QList<ImageSpec> images(const EditorKind& kind) {
    // The shared toolbar reads kind.openImage and kind.saveImage, so makeKind must set both before
    // calling this.
    QList<ImageSpec> list = standardToolbar(kind.openImage, kind.saveImage);
    // Level with the recipient postal code (570 against its 525) and ending at 1680 + 855 = 2535,
    // just left of the field's 2640; the sender's twin below matches the sender postal code at
    // 2745.
    list.append({.index = 9,
                 .command = Command::PostalSearchRecipient,
                 .container = Container::WaybillPicture,
                 .place = {1680, 570, 855, 270},
                 .tooltip = QStringLiteral("ジッパロ"),
                 .resource = QStringLiteral(":/icons/zip.svg")});
    list.append({.index = 10,
                 .command = Command::PostalSearchSender,
                 .container = Container::WaybillPicture,
                 .place = {1680, 2784, 855, 270},
                 .tooltip = QStringLiteral("ジッパロ"),
                 .resource = QStringLiteral(":/icons/zip.svg")});
    return list;
}

// Enter runs down each address block, through the dates, then over the parcel's details as the
// form lays them out, and ends in the note lines; the right note lines are never reached.
QList<int> enterOrder(const QList<FieldSpec>& fields) {
    // Only steps that leave list order are listed; each other shown field goes to the next entry.
    // For example, ItemName jumps to ParcelNumber, the default runs through ParcelCount to
    // DeclaredValue, and that jumps to Remark. WeightKg, last listed, goes back to Postage.
    // NoteLine3 wraps to RecipientPostalCode, passing over the hidden right note lines after it.
    const QHash<int, int> jumps = {
        {ScheduledDeliveryDay, ItemName},
        {ItemName, ParcelNumber},
        {DeclaredValue, Remark},
        {Remark, AcceptanceOffice},
        {AcceptanceOffice, Size},
        {Size, WeightKg},
        {WeightKg, Postage},
        {AmountReceived, AbsenceHoldDays},
        {AbsenceHoldDays, SameDestinationNumber1},
        {SameDestinationNumber3, NoteLine1},
        {NoteLine3, RecipientPostalCode},
    };
    QList<int> order;
    for (int i = 0; i < fields.size(); ++i) {
        // A hidden field gets -1; with the jumps above, no shown field steps into one.
        if (!fields[i].shown)
            order.append(-1);
        else
            order.append(jumps.value(i, i + 1));
    }
    return order;
}

EditorKind makeKind() {
    initOrdinaryResources();
    EditorKind k;
    k.caption = QStringLiteral("ハコリオ-普通連票[Vorelleアプリ]");
    k.dataSubfolder = QStringLiteral("ハコリオ_普通連票");
    k.settingsFileName = QStringLiteral("yuuP04.ini");
    k.formDrawing = QStringLiteral(":/ordinary/form.svg");
    k.pictureSize = {9330, 6030}; // 622 by 402 pixels
    // The money flags below overwrite entries of this list, so it must be assigned first.
    k.fields = fields();
    // The money fields: the charge cells and the declared value, printed before "円".
    for (const int money : {Postage, PackingCharge, OtherCharges, AmountReceived, DeclaredValue})
        k.fields[money].content = FieldContent::Amount;
    k.optionGroups = optionGroups();
    k.checkGroups = checkGroups();
    // Both must be set before images(k) reads them two lines down.
    k.openImage = 11;
    k.saveImage = 12;
    k.images = images(k);
    // Vertically it spans 2520 to 2895, across the gap between the recipient phone, ending at 2325
    // + 360 = 2685, and the sender postal code at 2745.
    k.swapButton = {1321, 2520, 292, 375};
    k.swapCaptionVertical = true;
    // Its height reaches 510 + 2190 = 2700, just past the recipient phone's bottom edge at 2685.
    k.groupOverlay = {1605, 510, 3345, 2190}; // 107, 34 pixels, over the recipient block
    k.roles = {
        .recipient = {.postalCode = RecipientPostalCode,
                      .addressLines = {RecipientAddress1, RecipientAddress2, RecipientAddress3},
                      .name = RecipientName,
                      .phone = RecipientPhone},
        .sender = {.postalCode = SenderPostalCode,
                   .addressLines = {SenderAddress1, SenderAddress2, SenderAddress3},
                   .name = SenderName,
                   .phone = SenderPhone},
        .acceptanceDate = {AcceptanceYear, AcceptanceMonth, AcceptanceDay},
        .deliveryDate = {.month = DeliveryMonth, .day = DeliveryDay},
        .itemName = ItemName,
        .timeBandGroup = Option2,
    };
    // Computed from the final field list, so it must follow every change to the fields.
    k.enterOrder = enterOrder(k.fields);
    // No field is kept apart at start-up here, so there is nothing for CheckAutoLoad to choose.
    k.startupBoxes = {StartupBox::AutoDay};
    // Every option group and the handling group start unselected on a new waybill, while fields
    // marked keep carry over.
    k.optionGroupsClearedOnNew = {Option2, Option3, Option4};
    k.checkGroupsClearedOnNew = {Check1};
    // The freight-collect editor writes the same closing lines.
    k.textExport.closingLines = {
        {QStringLiteral("品名："), ItemName},       {QStringLiteral("摘要："), Remark},
        {QStringLiteral("郵便料金："), Postage},    {QStringLiteral("包装用品："), PackingCharge},
        {QStringLiteral("その他："), OtherCharges}, {QStringLiteral("領収金額："), AmountReceived},
    };
    // Only addresses are stored, so both layouts must outlive the kind; the paper width below
    // reads the print layout just stored.
    k.settingsLayout = &settingsLayout();
    k.printLayout = &printLayout();
    k.freshPaperWidth_mm = freshPaperWidth_mm(*k.printLayout, k.fields);
    return k;
}

} // namespace

const EditorKind& ordinaryKind() {
    // A function-local static: makeKind runs once, on the first call, and the language guards that
    // first initialisation against concurrent callers.
    static const EditorKind kind = makeKind();
    return kind;
}

} // namespace vr::ordinary
