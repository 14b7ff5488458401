#include "core/ui/push_look_button.h"

#include <QPainter>
#include <QStyleOptionButton>

namespace vr {

PushLookButton::PushLookButton(QWidget* parent) : QAbstractButton(parent) {
    setCheckable(true);
}

void PushLookButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QStyleOptionButton option;
    option.initFrom(this);
    option.features = QStyleOptionButton::None;
    if (isDown() || isChecked())
        option.state |= QStyle::State_Sunken | QStyle::State_On;
    else
        option.state |= QStyle::State_Raised;
    style()->drawControl(QStyle::CE_PushButtonBevel, &option, &painter, this);
    painter.setPen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
    const int shift = isChecked() ? 1 : 0;
    painter.drawText(rect().adjusted(1 + shift, 1 + shift, -1 + shift, -1 + shift),
                     Qt::AlignCenter | Qt::TextWordWrap, text());
}

} // namespace vr
