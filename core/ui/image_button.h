#pragma once
#include <QSvgRenderer>
#include <QWidget>

namespace vr {

// A toolbar image: a picture that tells when the mouse moves over it and when a mouse button
// is released over it. The index selects the command. Tab and F6 reach it too: Enter or Space
// then runs it as a left click, and the picture wears a frame while it has the focus.
class ImageButton : public QWidget {
    Q_OBJECT
public:
    ImageButton(int index, const QString& picture, QWidget* parent);
    int index() const { return index_; }

Q_SIGNALS:
    void hovered(int index);
    void released(int index, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool event(QEvent* event) override;

private:
    int index_;
    QSvgRenderer picture_;
};

} // namespace vr
