/*
 * Calls the postal-code import callback, when one is set, for F9 with the shift state exactly 1.
 * Remote-key text is parsed into such a press first.
 */
#include "core/link/key_down.h"

#include "core/link/remote_key.h"

namespace vr::link {

namespace {
constexpr int keyF9 = 120;
constexpr int shiftOnly = 1;
} // namespace

void KeyDownHandler::keyDown(int keyCode, int shift) const {
    if (keyCode == keyF9 && shift == shiftOnly && postalCodeResultImport)
        postalCodeResultImport();
}

void KeyDownHandler::remoteKey(const QString& text) const {
    if (const auto key = parseRemoteKey(text))
        keyDown(key->keyCode, key->shift);
}

} // namespace vr::link
