#pragma once
#include <QColor>
#include <QPalette>
#include <QWidget>

namespace vr {

// Colours go through the palette: a style sheet on each of the form's many controls would cost
// the window's start-up dearly.
inline void setColour(QWidget* widget, QPalette::ColorRole role, const QColor& colour) {
    QPalette palette = widget->palette();
    palette.setColor(role, colour);
    widget->setPalette(palette);
}

// A plate of one colour, with its text in another.
inline void setPlate(QWidget* widget, const QColor& background, const QColor& text) {
    widget->setAutoFillBackground(true);
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, background);
    palette.setColor(QPalette::WindowText, text);
    widget->setPalette(palette);
}

} // namespace vr
