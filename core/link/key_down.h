#pragma once
#include <QString>

#include <functional>

namespace vr::link {

// The main window's key-down handler. Remote keys arrive here as if the key had been pressed on
// the window; it acts on one combination only.
class KeyDownHandler {
public:
    // F9 with Shift: the postal-code search has written its result for this window.
    std::function<void()> postalCodeResultImport;

    void keyDown(int keyCode, int shift) const;
    // A remote key's text ("120_1"); a text that is no key is ignored.
    void remoteKey(const QString& text) const;
};

} // namespace vr::link
