#pragma once
#include <QWidget>

namespace vr::launcher {

// The hover highlight: a light-yellow rectangle combined with what lies beneath it by a bitwise
// AND, so the image under it shows through tinted. It never takes the mouse, so the image
// beneath still gets the clicks.
class HoverMask : public QWidget {
    Q_OBJECT
public:
    explicit HoverMask(QWidget* parent);

    void cover(const QWidget* image); // takes the image's place and shows

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace vr::launcher
