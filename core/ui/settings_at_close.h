#pragma once
#include "core/files/settings_layout.h"
#include "core/files/startup_restore.h"

#include <QString>

namespace vr {

struct EditorContext;

// The settings file (the context's) over the life of one window. Its state is noted once the
// start has read it; at the close the waybill on screen is stored, after asking when the file has
// changed since (another window of the same editor closed meanwhile and stored its own waybill
// there), and the user is told when it could not be written. The window closes in every case.
class SettingsAtClose {
public:
    SettingsAtClose(const EditorContext& context, const SettingsLayout& layout);

    // The file as the start left it; the close compares with this.
    void noteStart();
    // The close. True when the file now holds this window's waybill.
    bool store();

private:
    const EditorContext& context_;
    const SettingsLayout& layout_;
    QString settingsFile_;
    SettingsFileState atStart_;
};

// The question before writing over a settings file another window wrote since this one started.
QString settingsChangedQuestion(const QString& settingsFile);
// The message when the settings file could not be written at the close.
QString settingsNotStoredMessage(const QString& settingsFile, const QString& reason);

} // namespace vr
