#pragma once

namespace vr::names {

// The address book's window: first start, the remote-key bus, the window until it is closed.
int runNamesWindow(int argc, char** argv);

} // namespace vr::names
