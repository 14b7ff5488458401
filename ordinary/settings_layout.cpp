#include "ordinary/settings_layout.h"

#include "ordinary/ordinary_kind.h"

namespace vr::ordinary {

namespace {

// The dates of the last waybill never come back at start-up: the delivery and scheduled dates
// belong to the parcel that was sent, and the acceptance date is today's.
bool isDate(int field) {
    return field >= DeliveryMonth && field <= ScheduledDeliveryDay;
}

SettingsLayout makeLayout() {
    using L = SettingsLine;
    QList<L> lines;
    auto texts = [&](int first, int last) {
        for (int i = first; i <= last; ++i)
            lines.append(isDate(i) ? L::text(i, OnRead::Ignore, OnRead::Restore) : L::text(i));
    };
    auto options = [&](int group, int first, int last) {
        for (int b = first; b <= last; ++b)
            lines.append(L::option(group, b));
    };
    auto checks = [&](int group, int first, int last) {
        for (int b = first; b <= last; ++b)
            lines.append(L::check(group, b));
    };

    texts(RecipientPostalCode, RightNoteLine3);
    options(Option2, 0, 5); // 午前中 to 20～21; 希望しない was added later, further down
    options(Option3, 0, 1);
    options(Option4, 0, 2);
    checks(Check1, 0, 3); // 下積み厳禁 was added later, further down
    lines.append(L::number(Setting::OffsetDown));
    lines.append(L::number(Setting::OffsetRight));
    // A start empties the same-destination number, which belongs to one parcel; the absence-hold
    // period on this line is emptied too and comes back from its second line, 68.
    for (int i = SameDestinationNumber1; i <= AbsenceHoldDays; ++i)
        lines.append(L::text(i, OnRead::Empty, OnRead::Restore));
    lines.append(L::text(ParcelNumber));
    lines.append(L::number(Setting::PaperSize));
    lines.append(L::number(Setting::PaperWidth));
    lines.append(L::number(Setting::PaperHeight));
    options(Option2, 6, 6);
    checks(Check1, 4, 4);
    lines.append(L::option(OptionFont, 0));
    lines.append(L::option(OptionFont, 1));
    texts(ParcelCount, WeightKg);
    lines.append(L::printer());
    lines.append(L::flag(Setting::AutoDay));
    // The absence-hold period again; being read last, this line is the one that counts.
    lines.append(L::text(AbsenceHoldDays));
    for (int i = 0; i < 3; ++i)
        lines.append(L::empty());
    return SettingsLayout{lines};
}

} // namespace

const SettingsLayout& settingsLayout() {
    static const SettingsLayout layout = makeLayout();
    return layout;
}

} // namespace vr::ordinary
