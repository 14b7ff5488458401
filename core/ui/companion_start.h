#pragma once
#include "core/link/companions.h"

#include <QString>
#include <QStringList>

namespace vr {

struct EditorContext;

// Starts a companion from the program folder, by its absolute path, with the program folder as
// its working folder and the given arguments. A companion with a window is then asked to come to
// the front and sent its remote key; neither waits longer than the bus allows, and a companion
// whose window is not there yet simply gets nothing. A missing program shows its message, whose
// Yes opens the maker's page; a program that is there but cannot be started is told with its
// path. Either way nothing else happens and false is returned.
bool startCompanion(const link::Companion& companion, const QStringList& arguments,
                    const EditorContext& context);

// The delivery-note link: fromYP.sys for the recipient on screen, then セイカル. A file that
// cannot be written is told and nothing is started, so the companion never takes up the
// previous recipient.
void handToDeliveryNotes(const EditorContext& context);

// Told when fromYP.sys cannot be written.
QString deliveryNoteNotWritten(const QString& path);

} // namespace vr
