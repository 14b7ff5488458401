#pragma once
#include <QColor>
#include <QPalette>
#include <QWidget>

namespace vr {

// Every colour of the suite's windows, by what it is for.
namespace colour {
inline const QColor ground(192, 255, 192);         // windows, panels, the text on dark bands
inline const QColor band(64, 64, 64);              // title bands
inline const QColor teal(0, 128, 128);             // the copies plate, the launcher's names
inline const QColor hatch(128, 128, 128);          // behind a page or a dimmed window
inline const QColor paperEdge(0, 120, 215);        // the paper's outline in the preview
inline const QColor refused(192, 0, 0);            // a row the pre-check refused
inline const QColor hover(255, 255, 128);          // what the pointer is over
inline const QColor progress(0, 0, 128);           // the progress bar's fill
inline const QColor launcherGround(128, 255, 128); // the launcher's window
inline const QColor prompt(0, 0, 255);             // the launcher's prompt
inline const QColor oldFormatMark(255, 128, 128);  // the launcher's old-format mark
inline const QColor wrongRow(0xff, 0xd8, 0xd8);    // an invoice line that cannot be read
} // namespace colour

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
