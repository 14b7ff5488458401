#pragma once
#include "core/kind/editor_kind.h"

namespace vr {

// The toolbar images every editor shows on its title band and settings panel. The open and save
// images keep their places while their indexes differ from kind to kind.
QList<ImageSpec> standardToolbar(int openImage, int saveImage);

} // namespace vr
