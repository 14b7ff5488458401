#pragma once
#include "core/kind/editor_kind.h"

#include <QString>
#include <QStringList>

namespace vr {

class WaybillModel;
struct EditorContext;

// What a waybill field shows about its text as it is typed: a wrong value gets a red frame, the
// characters the files cannot hold a red underline, and the tooltip says why in the user's words.
struct FieldMarks {
    bool wrongValue = false;
    QString unstorable; // each character once
    QString toolTip;    // empty when nothing is marked
};

FieldMarks fieldMarks(const FieldSpec& field, const QString& text);

// Told once when a waybill is saved, the settings file written at closing or a file handed to a
// companion, if the texts it holds have characters code page 932 cannot hold: the file is
// written all the same, byte for byte in the code page, with "?" in their place. `what` names the
// file in the user's words ("送り状「山田」", "設定ファイル"). Nothing is shown when every
// character fits.
void tellUnstorable(const EditorContext& context, const QString& what, const QStringList& texts);

// The texts the settings file and a saved waybill store as text: every field and the printer.
QStringList storedTexts(const WaybillModel& model);

// The message itself; empty when every character fits.
QString unstorableMessage(const QString& what, const QStringList& texts);

} // namespace vr
