#pragma once
#include "core/kind/editor_kind.h"

namespace vr {

// Runs an editor of the given kind: start-up, the window, shutdown. Returns the exit code.
int runEditor(const EditorKind& kind, int argc, char** argv);

} // namespace vr
