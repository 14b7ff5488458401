#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace vr {

class WaybillModel;

// The tracking number given when the user typed none or cancelled the box.
inline const QString noTrackingNumber = QStringLiteral("---");

// The recipient's name as it enters the export's file name: "-" when empty; a name with one of
// the characters a file name cannot hold turned full-width as a whole; "，" written as "、".
QString exportNameForFile(const QString& recipientName);

// The file name on the desktop: acceptance date, the tracking number narrowed to half-width and
// the recipient, blank-separated, with ".txt". Every part has "/", "\" and NUL replaced by
// full-width stand-ins, so no typed text can name a folder or reach outside the desktop: a
// full-width "／" in the tracking number would otherwise narrow to a folder separator.
// `recipientForFile` is exportNameForFile() of the name as it was before the export changed it.
QString exportFileName(const WaybillModel& model, const QString& trackingNumber,
                       const QString& recipientForFile);

// The notice as lines: date, recipient block, tracking number and page, delivery wish and the
// kind's closing lines that hold text.
QStringList exportLines(const WaybillModel& model, const QString& trackingNumber,
                        const QString& trackingPage);

// The question before writing; a second line when the file is already on the desktop.
QString exportQuestion(const QString& fileName, bool exists);

// Why the notice cannot be written: nothing when the path is fine. The path must be a file
// directly in the desktop folder, the folder must exist and the name must fit the file system.
enum class ExportPathProblem { None, NoDesktop, NameTooLong, OutsideDesktop };
ExportPathProblem checkExportPath(const QString& desktopFolder, const QString& fileName);

} // namespace vr
