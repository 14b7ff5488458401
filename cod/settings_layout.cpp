#include "cod/settings_layout.h"

#include "cod/cod_kind.h"

namespace vr::cod {

namespace {

SettingsLayout makeLayout() {
    using L = SettingsLine;
    QList<L> lines;
    auto blank = [&](int count) {
        for (int i = 0; i < count; ++i)
            lines.append(L::empty());
    };
    // With CheckAutoLoad checked a start brings back only the groups of the sender and the
    // accounts (GroupSpec::keptAtStart); a saved waybill always brings back every group.
    auto options = [&](int group, int count) {
        for (int b = 0; b < count; ++b)
            lines.append(L::option(group, b, OnRead::RestoreUnderAutoLoad, OnRead::Restore));
    };
    auto checks = [&](int group, int count) {
        for (int b = 0; b < count; ++b)
            lines.append(L::check(group, b, OnRead::RestoreUnderAutoLoad, OnRead::Restore));
    };

    blank(2);
    lines.append(L::flag(Setting::AutoLoad));
    // With CheckAutoLoad checked a start brings back only the sender and the accounts; a saved
    // waybill always brings back everything.
    for (int i = 0; i < FieldCount; ++i)
        lines.append(L::text(i, OnRead::RestoreUnderAutoLoad, OnRead::Restore));
    blank(2);
    // The payment kind cannot be changed by the user; it is written but never read back.
    lines.append(L::option(Option0, 0, OnRead::Ignore));
    lines.append(L::option(Option0, 1, OnRead::Ignore));
    options(Option2, 7);
    options(Option4, 3);
    options(Option5, 7);
    checks(Check1, 5);
    checks(Check2, 1);
    checks(Check3, 6);
    checks(Check4, 3);
    checks(Check5, 1);
    blank(5);
    lines.append(L::number(Setting::OffsetDown));
    lines.append(L::number(Setting::OffsetRight));
    blank(2);
    lines.append(L::number(Setting::PaperSize));
    lines.append(L::number(Setting::PaperWidth));
    lines.append(L::number(Setting::PaperHeight));
    blank(2);
    lines.append(L::option(OptionFont, 0));
    lines.append(L::option(OptionFont, 1));
    blank(2);
    lines.append(L::printer());
    lines.append(L::flag(Setting::AutoDay));
    blank(10);
    return SettingsLayout{lines};
}

} // namespace

const SettingsLayout& settingsLayout() {
    static const SettingsLayout layout = makeLayout();
    return layout;
}

} // namespace vr::cod
