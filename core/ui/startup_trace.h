#pragma once

namespace vr {

// Where an editor's start-up time goes, for the start-up benchmark: with VR_STARTUP_TRACE set in
// the environment, each mark writes one line to stderr with the step that just ended, its own
// milliseconds and the milliseconds since the launch (VR_BENCH_T0_NS, the wall-clock stamp the
// benchmark's driver sets) or else since the first mark. Unset, a mark costs a test of a flag.
void startupMark(const char* step);

} // namespace vr
