#pragma once
#include <QColor>
#include <QPoint>
#include <QRect>

// Places on the launcher's window in twips (15 twips are one pixel at 96 dots per inch; Qt
// scales logical pixels on denser screens), and its colours.
namespace vr::launcher::layout {

constexpr int twipsPerPixel = 15;
constexpr int px(int twips) {
    return twips / twipsPerPixel;
}
constexpr QRect px(int left, int top, int width, int height) {
    return QRect(px(left), px(top), px(width), px(height));
}

// The window manager draws the frame around this client area.
constexpr QSize windowSize(px(6720), px(6345));
constexpr QRect topBand = px(0, 0, 6735, 960);
constexpr QRect webPageIcon = px(5280, 240, 720, 720);
constexpr QRect manualIcon = px(6000, 240, 720, 720);
constexpr QRect panel = px(240, 1200, 6255, 4815);
constexpr QPoint title(px(360), px(1440));
constexpr QPoint prompt(px(720), px(2160));

// The rows of kinds, 840 twips apart: icon, name beside it, old-format mark under the name.
constexpr int rowPitch = 840;
constexpr QRect choiceIcon(int row) {
    return px(840, 2760 + row * rowPitch, 480, 480);
}
constexpr QPoint choiceName(int row) {
    return QPoint(px(1440), px(2880 + row * rowPitch));
}
constexpr QPoint markOffset(px(120), px(240));

inline QColor background() {
    return QColor(128, 255, 128);
}
inline QColor bandBackground() {
    return QColor(64, 64, 64);
}
inline QColor bandText() {
    return QColor(192, 255, 192);
}
inline QColor panelFill() {
    return QColor(192, 255, 192);
}
inline QColor titleText() {
    return QColor(0, 128, 128);
}
inline QColor promptText() {
    return QColor(0, 0, 255);
}
inline QColor nameText() {
    return QColor(0, 128, 128);
}
inline QColor markText() {
    return QColor(255, 128, 128);
}
inline QColor hoverTint() {
    return QColor(255, 255, 128);
}

} // namespace vr::launcher::layout
