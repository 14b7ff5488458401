#pragma once
#include <QString>

namespace vr {

class Dialogs;
class Shell;
class WaybillModel;

// The text export of the toolbar: asks for the tracking number and for leave to write, writes the
// notice whole to the desktop in code page 932 and opens it with the desktop's handler for text
// files, without waiting. A desktop folder that is missing, a name too long for the file system
// or a write that fails is told with the path; the waybill stays as it was but for the recipient
// name's commas.
void exportText(WaybillModel& model, Dialogs& dialogs, Shell& shell, const QString& desktopFolder);

// The title of the question and of every message of the export.
QString textExportTitle();

// Told when the notice was written but no program could open it: where it lies.
QString writtenButNotOpened(const QString& path);

} // namespace vr
