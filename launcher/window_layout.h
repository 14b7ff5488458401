#pragma once
#include "core/kind/twips.h"
#include "core/ui/colours.h"

#include <QColor>
#include <QPoint>
#include <QRect>

// Places on the launcher's window in twips, rounded to pixels as the editors' form is, and its
// colours.
namespace vr::launcher::layout {

using vr::px;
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
    return colour::launcherGround;
}
inline QColor bandBackground() {
    return colour::band;
}
inline QColor bandText() {
    return colour::ground;
}
inline QColor panelFill() {
    return colour::ground;
}
inline QColor titleText() {
    return colour::teal;
}
inline QColor promptText() {
    return colour::prompt;
}
inline QColor nameText() {
    return colour::teal;
}
inline QColor markText() {
    return colour::oldFormatMark;
}
inline QColor hoverTint() {
    return colour::hover;
}

} // namespace vr::launcher::layout
