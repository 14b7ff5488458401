#pragma once
#include <QString>
#include <QStringList>

#include <optional>

namespace vr::launcher {

// The full path of a program file in the launcher's folder. An entry is a bare file name and
// nothing else: one with a path separator, or one that names the folder itself or its parent,
// gives nothing, whoever wrote it into newoldcp.sys.
std::optional<QString> programInFolder(const QString& folder, const QString& entry);

// Whether the file "_" + entry, the choice's old-format program, lies in the folder.
bool oldFormatProgramExists(const QString& folder, const QString& entry);

// Starts the entry's program from the folder, with the folder as its working folder and the
// given arguments; the launcher never waits for it. False when it could not be started.
bool startProgram(const QString& folder, const QString& entry, const QStringList& arguments);

} // namespace vr::launcher
