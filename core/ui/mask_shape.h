#pragma once
#include <QWidget>

namespace vr {

// The hover highlight: a light-yellow rectangle combined with what lies beneath by a bitwise
// AND, so the image under it shows through tinted yellow. It never takes the mouse.
class MaskShape : public QWidget {
    Q_OBJECT
public:
    MaskShape(int index, QWidget* container);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace vr
