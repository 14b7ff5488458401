#pragma once
#include <QRect>
#include <QWidget>

class QPainter;

namespace vr {

// The mark of the picture that has the keyboard's focus: a dark line outside a light one, so that
// it stands out on the dark title band and on the white form alike. The pictures draw nothing of
// the desktop's own focus mark, which would be lost on them.
void drawFocusFrame(QPainter& painter, const QRect& around);

// The same mark over a picture that cannot draw it itself (a label): it follows the widget it is
// given and never takes the mouse.
class FocusFrame : public QWidget {
    Q_OBJECT
public:
    explicit FocusFrame(QWidget* parent);

    // Shows the frame around `area` (in the parent's coordinates); an empty area hides it.
    void surround(const QRect& area);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace vr
