#pragma once
#include "core/kind/editor_kind.h"

namespace vr {

// What every editor sets on its application before the first window: style, typeface and its
// substitutes. Window and message-box titles stay exactly the texts they are given.
void prepareEditorApplication();

// Runs an editor of the given kind: start-up, the window, shutdown. Returns the exit code.
int runEditor(const EditorKind& kind, int argc, char** argv);

} // namespace vr
