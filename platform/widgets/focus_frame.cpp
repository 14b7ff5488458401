/*
 * Draws the focus mark with a painter. The widget paints the same mark around an area of its
 * parent, outside the area, and takes no mouse or focus.
 */
#include "platform/widgets/focus_frame.h"

#include <QPainter>

namespace vr {

namespace {

constexpr int outerWidth = 1;
constexpr int innerWidth = 2;
constexpr int frameWidth = outerWidth + innerWidth;

} // namespace

void drawFocusFrame(QPainter& painter, const QRect& around) {
    painter.save();
    painter.setBrush(Qt::NoBrush);
    painter.setRenderHint(QPainter::Antialiasing, false);
    QPen dark(Qt::black, outerWidth);
    dark.setJoinStyle(Qt::MiterJoin);
    painter.setPen(dark);
    // The one-pixel outline is shrunk by its width so that its right and bottom edges stay inside
    // the rectangle.
    painter.drawRect(around.adjusted(0, 0, -outerWidth, -outerWidth));
    QPen light(QColor(255, 255, 0), innerWidth);
    light.setJoinStyle(Qt::MiterJoin);
    painter.setPen(light);
    // The two-pixel pen is centred on its path, so an inset of 1 + 1 = 2 puts it on the two pixels
    // just inside the dark line.
    painter.drawRect(around.adjusted(outerWidth + innerWidth / 2, outerWidth + innerWidth / 2,
                                     -(outerWidth + innerWidth / 2),
                                     -(outerWidth + innerWidth / 2)));
    painter.restore();
}

FocusFrame::FocusFrame(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    hide();
}

void FocusFrame::surround(const QRect& area) {
    if (area.isEmpty()) {
        hide();
        return;
    }
    // The area grows by the three frame pixels on each side, so the mark surrounds it rather than
    // covering its edge.
    setGeometry(area.adjusted(-frameWidth, -frameWidth, frameWidth, frameWidth));
    show();
    raise();
}

void FocusFrame::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    drawFocusFrame(painter, rect());
}

} // namespace vr
