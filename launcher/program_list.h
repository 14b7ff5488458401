#pragma once
#include "launcher/choices.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <optional>

namespace vr::launcher {

// The program file each choice starts: a bare file name in the launcher's folder. A leading "_"
// names the choice's old-format program, which prints the older layout of the carrier's form.
struct ProgramList {
    std::array<QString, choiceCount> entries;
    // Each entry's line as newoldcp.sys held it, without its line end; none for a built-in entry.
    // A line that a switch does not change is written back as these very bytes, even where they
    // are not code page 932 text and would not survive being decoded and encoded again.
    std::array<std::optional<QByteArray>, choiceCount> storedLines;

    // The built-in program of every choice, named as the platform names programs.
    static ProgramList builtIn();

    bool usesOldFormat(int choice) const;
};

// The platform's ending of a program file's name ("" here, ".exe" on Windows); the names
// written to newoldcp.sys follow the same rule.
QString executableSuffix();

// The list as newoldcp.sys leaves it: one entry from each of its first five lines, over the
// built-in entries. A missing file or a short one leaves the remaining entries built in; so does
// one that is no regular file (a pipe, a device) or that is far too long to be the list.
ProgramList readProgramList(const QString& file);

// Writes the five entries and three empty lines, whole, over the old file (a link there is
// replaced, never followed). An entry that is unchanged, or changed only by a switch adding or
// removing its leading "_", keeps the bytes it was read from. False when the file could not be
// written; the old one is then left as it was.
bool writeProgramList(const QString& file, const ProgramList& list);

} // namespace vr::launcher
