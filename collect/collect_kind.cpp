#include "collect/collect_kind.h"

#include "collect/print_layout.h"
#include "collect/settings_layout.h"
#include "core/print/form_width.h"

#include <QtGlobal>

// The form drawing is linked in from this static library; it must be registered by hand.
static void initCollectResources() {
    Q_INIT_RESOURCE(collect);
}

namespace vr::collect {

namespace {

constexpr OnNewWaybill empty = OnNewWaybill::Empty;
constexpr OnNewWaybill keep = OnNewWaybill::Keep;

// The ordinary fields where the freight-collect form lays them out differently: the parcel's
// block on the right is rearranged around the size buttons, the absence-hold box and the
// declared value give way to the handling office and the person in charge, and the size, the
// amount received and the weight have no box at all.
QList<FieldSpec> fields() {
    QList<FieldSpec> f = ordinary::ordinaryKind().fields;
    auto hidden = [](const char* role, const char* displayName, TwipRect place,
                     OnNewWaybill onNew) {
        return FieldSpec{.role = role,
                         .place = place,
                         .fontPt = 9.75,
                         .onNew = onNew,
                         .shown = false,
                         .displayName = displayName};
    };
    auto shown = [](const char* role, const char* displayName, TwipRect place, double pt) {
        return FieldSpec{
            .role = role, .place = place, .fontPt = pt, .onNew = empty, .displayName = displayName};
    };
    f[UnshownSize] = hidden("size, never shown", "サイズ", {7440, 4215, 735, 285}, empty);
    f[ItemName] = shown("item name", "品名", {5520, 2280, 1695, 345}, 11.25);
    f[Remark] = shown("remark", "摘要", {5880, 3585, 2415, 285}, 9.75);
    f[UnshownAmountReceived] =
        hidden("amount received, never shown", "領収金額", {8280, 4560, 735, 285}, empty);
    f[HandlingOffice] = shown("handling office", "取扱所", {240, 3960, 855, 285}, 9.75);
    f[ParcelNumber] = shown("parcel number", "個目", {7320, 2310, 375, 285}, 9.75);
    f[ParcelCount] = shown("parcel count", "個口", {8040, 2310, 375, 285}, 9.75);
    f[PersonInCharge] = shown("person in charge", "担当", {240, 4560, 855, 285}, 9.75);
    f[AcceptanceOffice] = shown("acceptance office", "受付店", {5880, 3075, 2415, 285}, 9.75);
    f[UnshownWeight] =
        hidden("weight in kg, never shown", "重量（kg）", {8280, 4200, 735, 285}, keep);
    return f;
}

// The time band and the delivery notice stand where they stand on the ordinary form; the
// acceptance kind moves into a small box beside the remark, its third button (同一) kept only
// for the files; the size buttons sit in a blue frame and, having no double-click action, can
// only be changed to another size.
QList<GroupSpec> optionGroups() {
    QList<GroupSpec> groups = ordinary::ordinaryKind().optionGroups;
    GroupSpec& acceptanceKind = groups[Option4];
    acceptanceKind.frame = {5100, 3375, 735, 495};
    acceptanceKind.buttons[0].place = {0, 0, 735, 255};
    acceptanceKind.buttons[1].place = {0, 240, 735, 255};
    acceptanceKind.buttons[SameDestinationButton].place = {240, 120, 255, 255};
    acceptanceKind.buttons[SameDestinationButton].shown = false;

    GroupSpec size{
        .name = QStringLiteral("Option5"),
        .frame = {5835, 3885, 2535, 295},
        .pushLook = true,
        .background = 0x0000FF,
    };
    // Side by side without overlapping: each keeps its own shaded edge, so that the sizes read
    // as seven buttons and not as one row of digits. Three digits then need a smaller size to
    // fit the 24 pixels of a button.
    constexpr double sizeCaptionPt = 8.25;
    const char* captions[] = {"60", "80", "100", "120", "140", "160", "170"};
    for (int i = 0; i < 7; ++i)
        size.buttons.append(ButtonSpec{.caption = QString::fromUtf8(captions[i]),
                                       .place = {360 * i, 0, 360, 295},
                                       .fontPt = sizeCaptionPt});
    size.displayName = QStringLiteral("サイズ");
    groups.append(size);
    return groups;
}

QList<GroupSpec> checkGroups() {
    QList<GroupSpec> groups = ordinary::ordinaryKind().checkGroups;
    groups[Check1].frame = {5119, 2640, 3615, 375};
    return groups;
}

// Down the ordinary order to the item name, then over the parcel's block as this form lays it
// out: parcel number and count, acceptance office, remark, the three charges, the handling
// office and the person in charge, the same-destination number and the note lines.
QList<int> enterOrder(const QList<FieldSpec>& fields) {
    QList<int> order = ordinary::ordinaryKind().enterOrder;
    const std::pair<int, int> jumps[] = {
        {ParcelCount, AcceptanceOffice},
        {AcceptanceOffice, Remark},
        {Remark, Postage},
        {OtherCharges, HandlingOffice},
        {HandlingOffice, PersonInCharge},
        {PersonInCharge, SameDestinationNumber1},
    };
    for (auto [from, to] : jumps)
        order[from] = to;
    for (int i = 0; i < fields.size(); ++i) {
        if (!fields[i].shown)
            order[i] = -1;
    }
    return order;
}

EditorKind makeKind() {
    initCollectResources();
    // Everything not set below is the ordinary editor's: toolbar, postal-code search images,
    // swap button, roles, start-up box and the new-waybill rules, which leave the size chosen.
    EditorKind k = ordinary::ordinaryKind();
    k.caption = QStringLiteral("ハコリオ-着払連票[Vorelleアプリ]");
    k.dataSubfolder = QStringLiteral("ハコリオ_着払連票");
    k.settingsFileName = QStringLiteral("yuuP_C.ini");
    k.formDrawing = QStringLiteral(":/collect/form.svg");
    k.fields = fields();
    k.optionGroups = optionGroups();
    k.checkGroups = checkGroups();
    k.enterOrder = enterOrder(k.fields);
    k.settingsLayout = &settingsLayout();
    k.printLayout = &printLayout();
    k.freshPaperWidth_mm = freshPaperWidth_mm(*k.printLayout, k.fields);
    return k;
}

} // namespace

const EditorKind& collectKind() {
    static const EditorKind kind = makeKind();
    return kind;
}

} // namespace vr::collect
