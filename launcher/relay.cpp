/*
 * Reads a companion's command line as one choice by its final character and starts that choice's
 * program with the argument napp5; with no match, nothing is started.
 */
#include "launcher/relay.h"

#include "launcher/program_start.h"

namespace vr::launcher {

std::optional<int> relayedChoice(const QString& commandLine) {
    if (commandLine.isEmpty())
        return std::nullopt;
    const QChar last = commandLine.back();
    for (int i = 0; i < choiceCount; ++i) {
        // A letter of 0 marks a choice with no letter. On a shared letter the earliest choice
        // wins.
        if (choices[i].letter != 0 && last == QLatin1Char(choices[i].letter))
            return i;
    }
    return std::nullopt;
}

void relay(const QString& commandLine, const ProgramList& programs, const QString& programFolder) {
    if (const auto choice = relayedChoice(commandLine))
        startProgram(programFolder, programs.entries[*choice], {QStringLiteral("napp5")});
}

} // namespace vr::launcher
