#pragma once
#include "launcher/choices.h"

#include <QString>

#include <array>

namespace vr::launcher {

// The program file each choice starts: a bare file name in the launcher's folder. A leading "_"
// names the choice's old-format program, which prints the older layout of the carrier's form.
struct ProgramList {
    std::array<QString, choiceCount> entries;

    // The built-in program of every choice, named as the platform names programs.
    static ProgramList builtIn();

    bool usesOldFormat(int choice) const;
};

// The platform's ending of a program file's name ("" here, ".exe" on Windows); the names
// written to newoldcp.sys follow the same rule.
QString executableSuffix();

// The list as newoldcp.sys leaves it: one entry from each of its first five lines, over the
// built-in entries. A missing file or a short one leaves the remaining entries built in.
ProgramList readProgramList(const QString& file);

// Writes the five entries and three empty lines, whole, over the old file. False when the file
// could not be written; the old one is then left as it was.
bool writeProgramList(const QString& file, const ProgramList& list);

} // namespace vr::launcher
