#pragma once
#include "launcher/program_list.h"

#include <QString>

#include <optional>

namespace vr::launcher {

// The choice a companion's command line asks for: its last character, compared exactly, is a
// choice's letter. Anything else asks for nothing.
std::optional<int> relayedChoice(const QString& commandLine);

// Starts the editor the command line names with the argument napp5, so that it imports what the
// companion left in the per-user folder. A program that cannot be started is passed over
// silently: nobody is at the window to be told.
void relay(const QString& commandLine, const ProgramList& programs, const QString& programFolder);

} // namespace vr::launcher
