/*
 * Restores a waybill model from a stored settings file or saved waybill, one text line per layout
 * entry. readSettingsFile reads the whole file and turns a missing or failed read into a result
 * without touching the model. Otherwise, readSettingsBytes decodes the bytes as code page 932
 * lines and hands each line, with its layout entry, to readLine. readLine picks the line's OnRead
 * policy by which file is being read, then dispatches on the line kind. Each kind's value is
 * decoded by the settings_line codec, and only a value that decodes reaches the model.
 */
#include "core/files/settings_reader.h"

#include "core/base/whole_file.h"
#include "core/files/cp932_lines.h"
#include "core/files/settings_line_codec.h"
#include "core/model/waybill_model.h"

namespace vr {

namespace {

// Built once per read and passed unchanged to every line: which policy column applies, and whether
// option and check groups are held back.
struct ReadContext {
    StoredFile file;
    bool optionOff;
};

// Restore always restores and any mode other than RestoreUnderAutoLoad never does. Under
// auto-load, the field comes back only when auto-load is off or the kind marks the field as kept
// at start. An index outside the kind's fields counts as not kept, so with auto-load on it stays
// as it is.
bool restoresField(const WaybillModel& model, int field, OnRead onRead) {
    if (onRead == OnRead::Restore)
        return true;
    if (onRead != OnRead::RestoreUnderAutoLoad)
        return false;
    const QList<FieldSpec>& fields = model.kind().fields;
    const bool kept = field >= 0 && field < fields.size() && fields[field].keptAtStart;
    return !model.autoLoad() || kept;
}

// The last parcel's time band, size, marks and stamp must not reach the next parcel when only the
// sender and the account are to come back.
bool restoresGroup(const WaybillModel& model, const QList<GroupSpec>& groups, int group,
                   OnRead onRead) {
    if (onRead == OnRead::Restore)
        return true;
    if (onRead != OnRead::RestoreUnderAutoLoad)
        return false;
    // Same rule as for fields but checked against the group list the caller passes; an
    // out-of-range group counts as not kept.
    const bool kept = group >= 0 && group < groups.size() && groups[group].keptAtStart;
    return !model.autoLoad() || kept;
}

void readTextLine(WaybillModel& model, const SettingsLine& line, OnRead onRead,
                  const QString& text) {
    // Empty clears the field whatever the line holds, before any restore rule is asked.
    if (onRead == OnRead::Empty) {
        model.setField(line.index, QString());
        return;
    }
    if (!restoresField(model, line.index, onRead))
        return;
    // A line the codec cannot convert yields no value and the field keeps its current text.
    if (const auto value = settings_line::readText(text))
        model.setField(line.index, *value);
}

void readOptionLine(WaybillModel& model, const SettingsLine& line, OnRead onRead,
                    const QString& text, const ReadContext& context) {
    // The typeface line is exempt from both the option-off marker and the group restore rule, so
    // the typeface always comes back.
    const bool typeface = line.index == OptionFont;
    if (!typeface && context.optionOff)
        return;
    if (!typeface && !restoresGroup(model, model.kind().optionGroups, line.index, onRead))
        return;
    // Only a line that marks its button as selected acts; an unselected button's line changes
    // nothing, so a group's choice comes from the line that selects it.
    if (!settings_line::readOptionSelects(text))
        return;
    if (typeface)
        model.setSetting(Setting::Typeface, QString::number(line.button));
    else
        model.selectOption(line.index, line.button);
}

// The printer the line names, when the printer list holds it (or is still awaited: the choice
// is checked once it comes). An empty name is no printer and selects nothing.
void readPrinterLine(WaybillModel& model, const QString& text) {
    const QString name = settings_line::readPrinter(text);
    if (!name.isEmpty())
        model.choosePrinter(name);
}

void readLine(WaybillModel& model, const SettingsLine& line, const QString& text,
              const ReadContext& context) {
    // Each layout line carries two policies; the file kind picks the column.
    const OnRead onRead =
        context.file == StoredFile::SettingsFile ? line.inSettingsFile : line.inSavedWaybill;
    if (onRead == OnRead::Ignore)
        return;
    switch (line.kind) {
    case LineKind::Empty:
        return;
    case LineKind::Flag:
        // Flag, number and printer lines obey only Ignore; every other policy applies them.
        if (const auto value = settings_line::readBoxValue(text))
            model.setSetting(line.setting, QString::number(*value));
        return;
    case LineKind::Text:
        readTextLine(model, line, onRead, text);
        return;
    case LineKind::Option:
        readOptionLine(model, line, onRead, text, context);
        return;
    case LineKind::Check:
        // Check boxes follow the option-off marker like option groups but have no typeface
        // exception.
        if (context.optionOff ||
            !restoresGroup(model, model.kind().checkGroups, line.index, onRead))
            return;
        if (const auto value = settings_line::readBoxValue(text))
            model.setCheck(line.index, line.button, *value);
        return;
    case LineKind::Number:
        if (const auto value = settings_line::readNumber(text))
            model.setSetting(line.setting, *value);
        return;
    case LineKind::Printer:
        readPrinterLine(model, text);
        return;
    }
}

} // namespace

void readSettingsBytes(WaybillModel& model, const QByteArray& bytes, const SettingsLayout& layout,
                       StoredFile file, bool optionOffExists) {
    const ReadContext context{file, optionOffExists};
    // Line i of the file is paired with layout entry i; the loop runs over the lines actually
    // returned.
    const QStringList lines = readCp932Lines(bytes, layout.lines.size());
    for (qsizetype i = 0; i < lines.size(); ++i)
        readLine(model, layout.lines[i], lines[i], context);
}

SettingsReadResult readSettingsFile(WaybillModel& model, const QString& path,
                                    const SettingsLayout& layout, StoredFile file,
                                    bool optionOffExists) {
    // Missing is told apart from other failures so a caller can treat no file as a first start and
    // anything else as unreadable.
    const FileRead read = readWholeFile(path);
    if (read.result == FileReadResult::Missing)
        return SettingsReadResult::Missing;
    if (read.result != FileReadResult::Read)
        return SettingsReadResult::Unreadable;
    readSettingsBytes(model, read.bytes, layout, file, optionOffExists);
    return SettingsReadResult::Read;
}

} // namespace vr
