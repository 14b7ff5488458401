#pragma once
#include <QAbstractButton>

namespace vr {

// The push-button look of the form's option and check buttons: a bevelled button that shows
// pressed in and dark blue while selected, with a dotted frame while it has the focus, its
// caption wrapped onto several lines when the button is narrow ("12 ～14" stands as "12" over
// "～14" in the time-band buttons).
class PushLookButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit PushLookButton(QWidget* parent);
    QSize sizeHint() const override { return size(); }

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace vr
