#include "collect/settings_layout.h"

#include "collect/collect_kind.h"
#include "ordinary/settings_layout.h"

#include <algorithm>

namespace vr::collect {

namespace {

// The size buttons came after the ordinary file's layout was fixed; they went in right after the
// acceptance kind, so every later line moved down by seven (the handling marks start at line 51).
SettingsLayout makeLayout() {
    QList<SettingsLine> lines = ordinary::settingsLayout().lines;
    const auto isLastAcceptanceKind = [](const SettingsLine& line) {
        return line.kind == LineKind::Option && line.index == Option4 &&
               line.button == SameDestinationButton;
    };
    auto at = std::find_if(lines.begin(), lines.end(), isLastAcceptanceKind);
    Q_ASSERT(at != lines.end());
    qsizetype pos = std::distance(lines.begin(), at) + 1;
    for (int b = 0; b < 7; ++b)
        lines.insert(pos++, SettingsLine::option(Option5, b));
    return SettingsLayout{lines};
}

} // namespace

const SettingsLayout& settingsLayout() {
    static const SettingsLayout layout = makeLayout();
    return layout;
}

} // namespace vr::collect
