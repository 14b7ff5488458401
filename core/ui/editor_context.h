#pragma once
#include "core/base/folders.h"
#include "platform/widgets/dialogs.h"

#include <QString>

namespace vr {

class Shell;
class WaybillModel;

// What every part of an editor window works with, handed over once: the waybill, the platform's
// dialogs and shell, the folders fixed at start and the folder the built-in PDF printer writes
// into. The editor's own messages are titled with the window's caption; messages of a companion
// or of a dialog with a title of its own go through `dialogs` directly.
struct EditorContext {
    WaybillModel& model;
    Dialogs& dialogs;
    Shell& shell;
    Folders folders;
    QString pdfFolder;

    // The kind's caption: the window's title and the title of the editor's messages.
    const QString& caption() const;

    // Something went wrong or will not be as the user expects; OK.
    void warn(const QString& text) const;
    // Something the user should know; OK.
    void inform(const QString& text) const;
    // A question in the caption's name; the answer of the button the user chose.
    Dialogs::Answer ask(const QString& text, Dialogs::Buttons buttons,
                        Dialogs::Icon icon = Dialogs::Icon::Question) const;
};

} // namespace vr
