/*
 * Builds the waybill picture from the kind's tables: a form drawing rendered on a background
 * thread, labels, one edit per field, option and check groups, image buttons and a swap button,
 * then a tab chain in reading order. The widgets only show the model. Typing and clicks write into
 * the model, and its change signals call the show methods, which reset each widget from the model.
 * Enter in a field follows the kind's enterOrder, while from a group button it follows the tab
 * chain. An event filter on the group buttons handles Enter, Delete, Backspace and double-click.
 */
#include "core/ui/waybill_view.h"

#include "core/ui/colours.h"
#include "core/ui/field_marks.h"
#include "core/ui/image_button.h"
#include "core/ui/push_look_button.h"
#include "core/ui/select_all_edit.h"
#include "core/ui/twips.h"

#include <QCheckBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSvgRenderer>

#include <algorithm>

namespace vr {

namespace {

// The form's drawing at a size, on a white ground. The renderer is made where it draws, so that
// the drawing can be made on a thread of its own (painting onto an image may be).
QImage renderDrawing(const QString& resource, QSize size, qreal ratio) {
    // The image is sized in device pixels and tagged with the ratio: a 600×400 picture at ratio 2
    // is a 1200×800 image that paints at 600×400.
    QImage image(size * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    // Parts the drawing leaves unpainted show white instead of transparent.
    image.fill(Qt::white);
    QSvgRenderer drawing(resource);
    QPainter onto(&image);
    // The drawing is fitted to the logical size; the image's ratio scales the painter up to device
    // pixels.
    drawing.render(&onto, QRectF(QPointF(), QSizeF(size)));
    return image;
}

// A size of zero or less keeps the widget's own point size.
QFont sizedFont(const QWidget* widget, double pt) {
    QFont font = widget->font();
    if (pt > 0)
        font.setPointSizeF(pt);
    return font;
}

} // namespace

WaybillView::WaybillView(WaybillModel& model, QWidget* parent) : QWidget(parent), model_(model) {
    setObjectName(QStringLiteral("Picture1"));
    // The picture is the kind's size; the window places it.
    const QSize picture(px(model.kind().pictureSize.width), px(model.kind().pictureSize.height));
    // Rendering starts now and paintEvent collects it; the ratio is taken now, and paintEvent
    // renders again if the ratio turns out different.
    rendering_ = std::async(std::launch::async, renderDrawing, model.kind().formDrawing, picture,
                            devicePixelRatioF());
    setMouseTracking(true);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);

    // orderTabStops below reads fields_, options_, checks_, images_ and swap_, so every build step
    // must come before it; labels are made first, so later siblings stack above them.
    buildLabels();
    buildFields();
    buildOptionGroups();
    buildCheckGroups();
    buildImages();

    swap_ = new QPushButton(
        model.kind().swapCaptionVertical ? QStringLiteral("⇕") : QStringLiteral("⇔"), this);
    swap_->setObjectName(QStringLiteral("Command12C"));
    swap_->setGeometry(px(model.kind().swapButton));
    // Tab reaches it as it reaches the group buttons; a click leaves the focus in the field.
    swap_->setFocusPolicy(Qt::TabFocus);
    connect(swap_, &QPushButton::clicked, &model_, &WaybillModel::swapBlocks);
    orderTabStops();

    // From here on every model change reaches the widgets through these show methods.
    connect(&model_, &WaybillModel::fieldChanged, this, &WaybillView::showField);
    connect(&model_, &WaybillModel::optionChanged, this, &WaybillView::showOptionGroup);
    connect(&model_, &WaybillModel::checkChanged, this, &WaybillView::showCheck);
    connect(&model_, &WaybillModel::settingChanged, this, [this](Setting which) {
        if (which == Setting::Typeface)
            applyTypeface();
    });
    // Called once now, because settingChanged only reports later changes.
    applyTypeface();
}

void WaybillView::paintEvent(QPaintEvent*) {
    // The drawing is the same every time: it is rendered once at the picture's size, and each
    // keystroke's repaint copies it instead of going through the whole drawing again. A screen
    // of another pixel ratio, or another size, has it rendered again.
    const qreal ratio = devicePixelRatioF();
    // valid() holds only until the first get(), so the first paint takes the background result,
    // waiting if it is not finished; later paints reuse drawn_.
    if (rendering_.valid())
        drawn_ = rendering_.get();
    // A picture at ratio 1 moved to a ratio-2 screen no longer matches, so it is rendered again
    // here on the GUI thread.
    if (drawn_.size() != size() * ratio || drawn_.devicePixelRatio() != ratio)
        drawn_ = renderDrawing(model_.kind().formDrawing, size(), ratio);
    QPainter painter(this);
    painter.drawImage(0, 0, drawn_);
}

// Field i of the kind's table becomes fields_[i], even when hidden, so model and widget indices
// stay equal; showField and applyTypeface index by that.
void WaybillView::buildFields() {
    const QList<FieldSpec>& specs = model_.kind().fields;
    for (int i = 0; i < specs.size(); ++i) {
        const FieldSpec& def = specs[i];
        auto* edit = new SelectAllEdit(this);
        edit->setObjectName(QStringLiteral("Text1(%1)").arg(i));
        edit->setGeometry(px(def.place));
        edit->setTypingLimit(def.maxLength, def.limitCounts);
        setColour(edit, QPalette::Base, rgb(def.background));
        setColour(edit, QPalette::Text, Qt::black);
        if (!def.shown)
            edit->hide();
        // textEdited fires only for the user's own edits, not for showField's setText, so showing
        // a model value never writes it back.
        connect(edit, &QLineEdit::textEdited, this,
                [this, i](const QString& text) { model_.setField(i, text); });
        connect(edit, &SelectAllEdit::enterPressed, this, [this, i] { focusAfter(i); });
        fields_.append(edit);
        // The model's present value is shown before any change signal has come.
        showField(i);
    }
}

void WaybillView::buildLabels() {
    for (const FormLabel& def : model_.kind().labels) {
        QString text = def.text;
        if (def.vertical)
            text = QStringList(text.split(QString(), Qt::SkipEmptyParts)).join(QLatin1Char('\n'));
        auto* label = new QLabel(text, this);
        label->setGeometry(px(def.place));
        label->setFont(sizedFont(this, def.fontPt));
        // Vertical text is already broken at every character, so wrapping stays off for it.
        label->setWordWrap(!def.vertical);
        label->setAlignment(def.centred || def.vertical ? Qt::AlignCenter
                                                        : Qt::AlignLeft | Qt::AlignVCenter);
        setColour(label, QPalette::WindowText, rgb(def.color));
        // Clicks pass through labels to whatever lies beneath.
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
}

QWidget* WaybillView::groupFrame(const GroupSpec& def) {
    auto* frame = new QWidget(this);
    frame->setObjectName(def.name);
    frame->setGeometry(px(def.frame));
    frame->setVisible(def.visible);
    // A zero background leaves the frame unpainted.
    if (def.background)
        setPlate(frame, rgb(def.background), Qt::black);
    return frame;
}

// One button of a group: the push-button look, or a round option button or square check box.
QAbstractButton* WaybillView::groupButton(const GroupSpec& def, int index, bool option,
                                          QWidget* frame) {
    const ButtonSpec& bs = def.buttons[index];
    QAbstractButton* button = nullptr;
    // The push-button look overrides both the option and the check kind.
    if (def.pushLook) {
        button = new PushLookButton(frame);
    } else if (option) {
        auto* radio = new QRadioButton(frame);
        radio->setAutoExclusive(false); // the group may be left with no choice
        button = radio;
    } else {
        button = new QCheckBox(frame);
    }
    button->setCheckable(true);
    button->setText(bs.caption);
    button->setObjectName(QStringLiteral("%1(%2)").arg(def.name).arg(index));
    button->setGeometry(px(bs.place));
    if (!bs.shown)
        button->hide();
    button->setFont(sizedFont(this, bs.fontPt));
    // Tab reaches the button and Space chooses or ticks it; a click leaves the focus in the
    // field being typed.
    button->setFocusPolicy(Qt::TabFocus);
    // Every group button goes through eventFilter for Enter, Delete, Backspace and double-click.
    button->installEventFilter(this);
    if (!bs.labelBelow.isEmpty()) {
        auto* name = new QLabel(bs.labelBelow, frame);
        name->setFont(sizedFont(this, 6.75));
        name->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        const QRect r = px(bs.place);
        // The caption is centred under the button, 12 pixels wider than it, 10 high and one pixel
        // below it: a button at x 100 and 20 wide gets a caption at x 94 and 32 wide.
        name->setGeometry(r.left() - 6, r.bottom() + 1, r.width() + 12, 10);
        name->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    return button;
}

void WaybillView::buildOptionGroups() {
    const QList<GroupSpec>& groups = model_.kind().optionGroups;
    for (int g = 0; g < groups.size(); ++g) {
        const GroupSpec& def = groups[g];
        QWidget* frame = groupFrame(def);
        QList<QAbstractButton*> buttons;
        for (int b = 0; b < def.buttons.size(); ++b) {
            QAbstractButton* button = groupButton(def, b, true, frame);
            // The model decides what is selected; the button only shows it.
            connect(button, &QAbstractButton::clicked, this, [this, g, b] {
                model_.selectOption(g, b);
                showOptionGroup(g);
            });
            // These properties let eventFilter tell which option group and button received a key
            // or double-click; check boxes carry none, so the deselect paths pass them by.
            button->setProperty("vrGroup", g);
            button->setProperty("vrButton", b);
            buttons.append(button);
        }
        options_.append(buttons);
        showOptionGroup(g);
    }
}

void WaybillView::buildCheckGroups() {
    const QList<GroupSpec>& groups = model_.kind().checkGroups;
    for (int g = 0; g < groups.size(); ++g) {
        const GroupSpec& def = groups[g];
        QWidget* frame = groupFrame(def);
        QList<QAbstractButton*> boxes;
        for (int b = 0; b < def.buttons.size(); ++b) {
            QAbstractButton* box = groupButton(def, b, false, frame);
            // A tick is stored in the model as 1 and a cleared box as 0.
            connect(box, &QAbstractButton::clicked, this,
                    [this, g, b](bool checked) { model_.setCheck(g, b, checked ? 1 : 0); });
            boxes.append(box);
        }
        checks_.append(boxes);
        for (int b = 0; b < boxes.size(); ++b)
            showCheck(g, b);
    }
}

void WaybillView::buildImages() {
    for (const ImageSpec& def : model_.kind().images) {
        // Only images whose container is the picture are made here; the rest are skipped.
        if (def.container != Container::WaybillPicture)
            continue;
        auto* image = new ImageButton(def.index, def.resource, this);
        image->setGeometry(px(def.place));
        image->setToolTip(def.tooltip);
        images_.append(image);
    }
}

QAbstractButton* WaybillView::optionButton(int group, int button) const {
    // value() yields an empty list or null past the ends, so any out-of-range index gives nullptr.
    return options_.value(group).value(button);
}

QAbstractButton* WaybillView::checkButton(int group, int box) const {
    return checks_.value(group).value(box);
}

void WaybillView::focusFirstField() {
    const EditorKind& kind = model_.kind();
    // A kind that names no start begins with the first field of its table.
    focusFieldFrom(kind.enterStart >= 0 ? kind.enterStart : 0);
}

// A hidden or disabled start passes on along enterOrder; isVisibleTo lets this work before the
// window is shown.
void WaybillView::focusFieldFrom(int index) {
    SelectAllEdit* edit = fields_.value(index);
    if (edit && edit->isVisibleTo(this) && edit->isEnabled()) {
        edit->setFocus(Qt::OtherFocusReason);
        edit->selectAll();
        return;
    }
    focusAfter(index);
}

// Tab and Shift+Tab go through the fields and the group buttons as the form is read: top to
// bottom, and left to right along one height.
void WaybillView::orderTabStops() {
    struct Stop {
        QPoint at;
        QWidget* widget;
    };
    QList<Stop> stops;
    for (SelectAllEdit* edit : fields_)
        stops.append({edit->pos(), edit});
    auto addGroups = [&](const QList<QList<QAbstractButton*>>& groups) {
        for (const QList<QAbstractButton*>& buttons : groups) {
            for (QAbstractButton* button : buttons)
                stops.append({button->mapTo(this, QPoint(0, 0)), button});
        }
    };
    addGroups(options_);
    addGroups(checks_);
    for (ImageButton* image : images_)
        stops.append({image->pos(), image});
    stops.append({swap_->pos(), swap_});
    // The stable sort keeps insertion order at identical points: fields first, then options,
    // checks, images and the swap button.
    std::stable_sort(stops.begin(), stops.end(), [](const Stop& a, const Stop& b) {
        // Stops at (50,10), (10,20) and (5,20) sort as (50,10), (5,20), (10,20).
        return a.at.y() != b.at.y() ? a.at.y() < b.at.y() : a.at.x() < b.at.x();
    });
    for (int i = 1; i < stops.size(); ++i)
        QWidget::setTabOrder(stops[i - 1].widget, stops[i].widget);
    // eventFilter's Enter handling walks tabStops_, which keeps the same order as the tab chain.
    tabStops_.clear();
    for (const Stop& stop : stops)
        tabStops_.append(stop.widget);
}

// Steps along enterOrder at most once per field and focuses the first visible, enabled field. An
// index the order lacks leads to field 0. If no field qualifies, the focus stays where it is.
void WaybillView::focusAfter(int index) {
    const QList<int>& order = model_.kind().enterOrder;
    int next = index;
    for (int step = 0; step < fields_.size(); ++step) {
        // With enterOrder {1, 2, 0} and field 1 hidden, from 0 it goes to 1, passes it and lands
        // on 2.
        next = order.value(next, 0);
        SelectAllEdit* edit = fields_.value(next);
        if (edit && edit->isVisible() && edit->isEnabled()) {
            edit->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

bool WaybillView::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && watched->isWidgetType()) {
            // Enter stays with the fields: from a button it goes on to the next field the form
            // shows after it.
            const qsizetype at = tabStops_.indexOf(static_cast<QWidget*>(watched));
            // Walks the chain round from the button's own stop, wrapping at the end; a widget not
            // in the chain (at is -1) moves nothing.
            for (qsizetype step = 1; at >= 0 && step <= tabStops_.size(); ++step) {
                auto* edit =
                    qobject_cast<SelectAllEdit*>(tabStops_[(at + step) % tabStops_.size()]);
                if (edit && edit->isVisible() && edit->isEnabled()) {
                    edit->setFocus(Qt::TabFocusReason);
                    break;
                }
            }
            // Enter is consumed even when no field takes the focus, so the button itself never
            // gets it.
            return true;
        }
    }
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        const QVariant group = watched->property("vrGroup");
        // Only option buttons carry vrGroup, and only groups that allow deselecting answer these
        // keys.
        if ((key == Qt::Key_Delete || key == Qt::Key_Backspace) && group.isValid() &&
            model_.kind().optionGroups.value(group.toInt()).doubleClickDeselects) {
            // The keyboard's way to leave the group empty, as the double-click does.
            model_.deselectOption(group.toInt(), watched->property("vrButton").toInt());
            showOptionGroup(group.toInt());
            return true;
        }
    }
    if (event->type() == QEvent::MouseButtonDblClick) {
        const QVariant group = watched->property("vrGroup");
        if (group.isValid() &&
            model_.kind().optionGroups.value(group.toInt()).doubleClickDeselects) {
            // The first click selected the button; the double-click leaves the group empty.
            model_.deselectOption(group.toInt(), watched->property("vrButton").toInt());
            showOptionGroup(group.toInt());
            return true;
        }
    }
    // Every other event goes on to the button as usual.
    return QWidget::eventFilter(watched, event);
}

void WaybillView::showField(int index) {
    SelectAllEdit* edit = fields_.value(index);
    if (!edit)
        return;
    const QString text = model_.field(index);
    const FieldMarks marks = fieldMarks(model_.kind().fields[index], text);
    // Marks are set before the early return, so they are refreshed even when the edit already
    // holds the model's text.
    edit->setMarks(marks.wrongValue, marks.unstorable, marks.toolTip);
    // Equal text is left alone, which keeps the cursor and selection of the field being typed in.
    if (edit->text() == text)
        return;
    const int cursor = edit->cursorPosition();
    edit->setText(text);
    // The cursor keeps its place, clamped to the new length: at 8 in a text cut to 5, it goes to
    // 5.
    edit->setCursorPosition(qMin(cursor, int(text.size())));
}

void WaybillView::showOptionGroup(int group) {
    const QList<QAbstractButton*> buttons = options_.value(group);
    for (int b = 0; b < buttons.size(); ++b)
        buttons[b]->setChecked(model_.isOptionSelected(group, b));
}

void WaybillView::showCheck(int group, int box) {
    // Any value but 1 shows unchecked.
    if (QAbstractButton* button = checkButton(group, box))
        button->setChecked(model_.check(group, box) == 1);
}

void WaybillView::applyTypeface() {
    const QString family = typefaceName(model_.typeface());
    const QList<FieldSpec>& specs = model_.kind().fields;
    for (int i = 0; i < fields_.size(); ++i) {
        // Each field gets its own font of the shared family at its spec's point size; specs[i]
        // relies on fields_ matching the table one to one.
        QFont font(family);
        font.setPointSizeF(specs[i].fontPt);
        fields_[i]->setFont(font);
    }
}

} // namespace vr
