#include "core/ui/push_look_button.h"

#include <QPainter>
#include <qdrawutil.h>

namespace vr {

namespace {
const QColor chosenFace(32, 72, 160);
} // namespace

PushLookButton::PushLookButton(QWidget* parent) : QAbstractButton(parent) {
    setCheckable(true);
}

void PushLookButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const bool chosen = isChecked() || isDown();
    const QPalette::ColorGroup group = isEnabled() ? QPalette::Active : QPalette::Disabled;
    // A chosen button must tell itself apart at a glance on a busy form: pressed in, filled dark
    // blue with white text, where the others stand out light grey.
    const QColor face = chosen ? (isEnabled() ? chosenFace : chosenFace.lighter(160))
                               : palette().color(group, QPalette::Button);
    painter.fillRect(rect(), face);
    qDrawShadePanel(&painter, rect(), palette(), chosen, 1);
    if (chosen) {
        // A second dark line inside the top and left edges deepens the sunken look.
        painter.setPen(chosenFace.darker(200));
        painter.drawLine(1, 1, width() - 2, 1);
        painter.drawLine(1, 1, 1, height() - 2);
    }
    painter.setPen(chosen ? QColor(Qt::white) : palette().color(group, QPalette::ButtonText));
    const int shift = chosen ? 1 : 0;
    painter.drawText(rect().adjusted(1 + shift, 1 + shift, -1 + shift, -1 + shift),
                     Qt::AlignCenter | Qt::TextWordWrap, text());
    if (hasFocus()) {
        // Reached by Tab: a dotted frame inside the edges, as the form's other controls show.
        QPen dotted(chosen ? QColor(Qt::white) : QColor(Qt::black), 1, Qt::DotLine);
        painter.setPen(dotted);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(rect().adjusted(2, 2, -3, -3));
    }
}

} // namespace vr
