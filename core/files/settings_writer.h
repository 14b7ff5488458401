#pragma once
#include "core/files/settings_layout.h"

#include <QByteArray>
#include <QString>

namespace vr {

class WaybillModel;

// The file's bytes: every line of the layout from the model's current state, in code page 932
// with CR LF after every line.
QByteArray settingsFileBytes(const WaybillModel& model, const SettingsLayout& layout);

// Writes the settings file, or a saved waybill, whole (the previous file stays as it was when
// anything fails). False when the file could not be written.
[[nodiscard]] bool writeSettingsFile(const WaybillModel& model, const QString& path,
                                     const SettingsLayout& layout);

} // namespace vr
