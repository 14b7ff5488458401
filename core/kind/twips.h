#pragma once

namespace vr {

// The form and the launcher are laid out in twips; 15 twips are one pixel at 96 dots per inch,
// and Qt scales logical pixels for screens of other densities. A length rounds to the nearest
// pixel, the same way on every window of the suite.
constexpr int twipsPerPixel = 15;

constexpr int px(int twips) {
    return (twips + twipsPerPixel / 2) / twipsPerPixel;
}

} // namespace vr
