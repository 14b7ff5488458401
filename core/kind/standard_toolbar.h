#pragma once
#include "core/kind/editor_kind.h"

namespace vr {

// The toolbar images every editor shows on its title band and settings panel.
QList<ImageSpec> standardToolbar();

} // namespace vr
