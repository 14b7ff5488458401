#pragma once
#include "core/model/waybill_model.h"

#include <QImage>
#include <QList>
#include <QWidget>

#include <future>

class QAbstractButton;
class QPushButton;

namespace vr {

class ImageButton;
class SelectAllEdit;

// The waybill picture: the drawing of the form with every field, group and small image laid
// over it, mirroring the model both ways.
class WaybillView : public QWidget {
    Q_OBJECT
public:
    WaybillView(WaybillModel& model, QWidget* parent);

    SelectAllEdit* field(int index) const { return fields_.value(index); }
    QList<ImageButton*> images() const { return images_; }
    QAbstractButton* optionButton(int group, int button) const;
    QAbstractButton* checkButton(int group, int box) const;
    QPushButton* swapButton() const { return swap_; }

    // Moves the focus on from a field as Enter does: to the field that follows it in the
    // kind's Enter order, passing over any field that cannot take the focus.
    void focusAfter(int index);
    // Gives the focus to the field the kind's Enter order begins with (or the next that can
    // take it).
    void focusFirstField();

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildFields();
    void buildLabels();
    QWidget* groupFrame(const GroupSpec& def);
    QAbstractButton* groupButton(const GroupSpec& def, int index, bool option, QWidget* frame);
    void buildOptionGroups();
    void buildCheckGroups();
    void buildImages();
    void orderTabStops();
    void focusFieldFrom(int index);
    void showField(int index);
    void showOptionGroup(int group);
    void showCheck(int group, int box);
    void applyTypeface();

    WaybillModel& model_;
    // The form's drawing is rendered once, at the picture's size, on another thread while the
    // window's controls are made; the first paint takes it from there.
    std::future<QImage> rendering_;
    QImage drawn_;
    QList<SelectAllEdit*> fields_;
    QList<QList<QAbstractButton*>> options_;
    QList<QList<QAbstractButton*>> checks_;
    QList<ImageButton*> images_;
    QPushButton* swap_ = nullptr;
    QList<QWidget*> tabStops_; // fields and group buttons as the form is read
};

} // namespace vr
