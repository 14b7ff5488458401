#pragma once
#include "core/model/waybill_model.h"

#include <QList>

namespace vr {

// How a line of the settings file (and of a saved waybill, which shares its layout) is written.
// The file has no header and no names: a line means what its position in the layout says.
enum class LineKind {
    Empty,   // no characters; read and ignored
    Flag,    // a settings-panel check box as "0" or "1"
    Text,    // a field as "###" followed by its text with both commas escaped
    Option,  // an option button as "True" or "False"
    Check,   // a waybill check box as the number line " 0 " or " 1 "
    Number,  // a settings-panel box as a number line: " 220 ", " .5 ", "-2 "
    Printer, // "***" followed by the current printer's device name
};

// What reading a file does with one line. The settings file and a saved waybill may differ: the
// settings file carries the last waybill across runs, where dates and tracking numbers must not
// come back, while a saved waybill restores everything it holds.
enum class OnRead {
    Restore, // the line's value goes to its target
    Ignore,  // the line is read and nothing changes
    Empty,   // text lines only: the field is emptied, whatever the line holds
    // Text, option and check lines: the field or the button is restored unless CheckAutoLoad
    // (as read so far) is checked and the field or its group does not belong to the sender or
    // the account (FieldSpec::keptAtStart, GroupSpec::keptAtStart).
    RestoreUnderAutoLoad,
};

// The option group of an Option line that stands for the typeface choice (OptionFont) on the
// settings panel rather than for a group of the waybill.
inline constexpr int OptionFont = -1;

// One line of the layout: its kind, its target and what a read does with it.
struct SettingsLine {
    LineKind kind = LineKind::Empty;
    int index = -1; // Text: field; Option: option group or OptionFont; Check: check group
    int button = 0; // Option: button in the group (OptionFont: the typeface); Check: box
    Setting setting = Setting::OffsetDown; // Flag and Number lines
    OnRead inSettingsFile = OnRead::Restore;
    OnRead inSavedWaybill = OnRead::Restore;

    static SettingsLine empty() { return {}; }
    static SettingsLine flag(Setting which) {
        return {LineKind::Flag, -1, 0, which, OnRead::Restore, OnRead::Restore};
    }
    static SettingsLine text(int field, OnRead inSettingsFile = OnRead::Restore,
                             OnRead inSavedWaybill = OnRead::Restore) {
        return {LineKind::Text, field, 0, Setting::OffsetDown, inSettingsFile, inSavedWaybill};
    }
    static SettingsLine option(int group, int button, OnRead onRead = OnRead::Restore) {
        return {LineKind::Option, group, button, Setting::Typeface, onRead, onRead};
    }
    static SettingsLine option(int group, int button, OnRead inSettingsFile,
                               OnRead inSavedWaybill) {
        return {LineKind::Option, group, button, Setting::Typeface, inSettingsFile, inSavedWaybill};
    }
    static SettingsLine check(int group, int box, OnRead inSettingsFile = OnRead::Restore,
                              OnRead inSavedWaybill = OnRead::Restore) {
        return {LineKind::Check, group, box, Setting::OffsetDown, inSettingsFile, inSavedWaybill};
    }
    static SettingsLine number(Setting which) {
        return {LineKind::Number, -1, 0, which, OnRead::Restore, OnRead::Restore};
    }
    static SettingsLine printer() {
        return {LineKind::Printer, -1, 0, Setting::Printer, OnRead::Restore, OnRead::Restore};
    }
};

// The whole file of one editor kind, line by line. One writer and one reader serve every kind,
// both for the settings file and for every saved waybill.
struct SettingsLayout {
    QList<SettingsLine> lines;
};

} // namespace vr
