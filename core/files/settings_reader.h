#pragma once
#include "core/files/settings_layout.h"

#include <QByteArray>
#include <QString>

namespace vr {

class WaybillModel;

// Which file is read: the settings file at start-up, or a saved waybill the user opens. The
// layout says per line what each of them restores.
enum class StoredFile { SettingsFile, SavedWaybill };

enum class SettingsReadResult {
    Read,       // the file was read, however much of it could be used
    Missing,    // no file at the path; nothing changed ("ファイルがありません")
    Unreadable, // something is at the path but it could not be read: no permission, a folder, a
                // pipe or a device, or far too long for the file; nothing changed
};

// Restores the model from the file at path, line by line in the order of the layout, changing the
// model as the user would (a field's Change rules, a check box's Click, the typeface, the printer
// entry). Reading is lenient: a line that cannot be converted is skipped, a file that ends early
// leaves the remaining targets as they are, and no file content stops it. With optionOffExists
// (the marker optionoff.txt lies in the program folder) the waybill's option and check groups are
// left as they are; the typeface choice is still restored.
SettingsReadResult readSettingsFile(WaybillModel& model, const QString& path,
                                    const SettingsLayout& layout, StoredFile file,
                                    bool optionOffExists);

// The same from the file's bytes.
void readSettingsBytes(WaybillModel& model, const QByteArray& bytes, const SettingsLayout& layout,
                       StoredFile file, bool optionOffExists);

} // namespace vr
