/*
 * Writes the model back in the layout the reader uses: one line per layout entry, in layout order,
 * each line encoded by the settings_line codec from the model's current state. settingsFileBytes
 * builds the bytes, and writeSettingsFile hands them to writeWholeFile.
 */
#include "core/files/settings_writer.h"

#include "core/files/cp932_lines.h"
#include "core/files/settings_line_codec.h"
#include "core/model/waybill_model.h"
#include "core/base/whole_file.h"

#include <QStringList>

namespace vr {

namespace {

// Empty entries still yield a line, so the i-th written line keeps matching the i-th layout entry.
QString writtenLine(const WaybillModel& model, const SettingsLine& line) {
    using namespace settings_line;
    switch (line.kind) {
    case LineKind::Empty:
        return {};
    case LineKind::Flag:
        // Only the exact text "1" counts as set; any other stored value writes the unset form.
        return flagLine(model.setting(line.setting) == QLatin1String("1"));
    case LineKind::Text:
        return textLine(model.field(line.index));
    case LineKind::Option:
        // The typeface line is selected when the model's typeface equals this button, mirroring
        // how the reader stores the button number.
        return optionLine(line.index == OptionFont
                              ? model.typeface() == line.button
                              : model.isOptionSelected(line.index, line.button));
    case LineKind::Check:
        return checkLine(model.check(line.index, line.button));
    case LineKind::Number:
        return numberLine(model.setting(line.setting));
    case LineKind::Printer:
        // The printer line always takes Setting::Printer, whatever the line's own setting names.
        return printerLine(model.setting(Setting::Printer));
    }
    // Reached only for a kind outside the enumerators; it writes an empty line so positions still
    // match.
    return {};
}

} // namespace

QByteArray settingsFileBytes(const WaybillModel& model, const SettingsLayout& layout) {
    QStringList lines;
    lines.reserve(layout.lines.size());
    for (const SettingsLine& line : layout.lines)
        lines.append(writtenLine(model, line));
    return cp932Lines(lines);
}

bool writeSettingsFile(const WaybillModel& model, const QString& path,
                       const SettingsLayout& layout) {
    return writeWholeFile(path, settingsFileBytes(model, layout));
}

} // namespace vr
