#include "core/ui/waybill_view.h"

#include "core/ui/colours.h"
#include "core/ui/image_button.h"
#include "core/ui/push_look_button.h"
#include "core/ui/select_all_edit.h"
#include "core/ui/twips.h"

#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>

namespace vr {

namespace {

QFont sizedFont(const QWidget* widget, double pt) {
    QFont font = widget->font();
    if (pt > 0)
        font.setPointSizeF(pt);
    return font;
}

} // namespace

WaybillView::WaybillView(WaybillModel& model, QWidget* parent)
    : QWidget(parent), model_(model), drawing_(model.kind().formDrawing) {
    setObjectName(QStringLiteral("Picture1"));
    setMouseTracking(true);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);

    buildLabels();
    buildFields();
    buildOptionGroups();
    buildCheckGroups();
    buildImages();

    swap_ = new QPushButton(QStringLiteral("⇔"), this);
    swap_->setObjectName(QStringLiteral("Command12C"));
    swap_->setGeometry(px(model.kind().swapButton));
    swap_->setFocusPolicy(Qt::NoFocus);
    connect(swap_, &QPushButton::clicked, &model_, &WaybillModel::swapBlocks);

    connect(&model_, &WaybillModel::fieldChanged, this, &WaybillView::showField);
    connect(&model_, &WaybillModel::optionChanged, this, &WaybillView::showOptionGroup);
    connect(&model_, &WaybillModel::checkChanged, this, &WaybillView::showCheck);
    connect(&model_, &WaybillModel::settingChanged, this, [this](Setting which) {
        if (which == Setting::Typeface)
            applyTypeface();
    });
    applyTypeface();
}

void WaybillView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    drawing_.render(&painter, QRectF(rect()));
}

void WaybillView::buildFields() {
    const QList<FieldSpec>& specs = model_.kind().fields;
    for (int i = 0; i < specs.size(); ++i) {
        const FieldSpec& def = specs[i];
        auto* edit = new SelectAllEdit(this);
        edit->setObjectName(QStringLiteral("Text1(%1)").arg(i));
        edit->setGeometry(px(def.place));
        edit->setTypingLimit(def.maxLength);
        setColour(edit, QPalette::Base, rgb(def.background));
        setColour(edit, QPalette::Text, Qt::black);
        edit->setToolTip(def.role);
        if (!def.shown)
            edit->hide();
        connect(edit, &QLineEdit::textEdited, this,
                [this, i](const QString& text) { model_.setField(i, text); });
        connect(edit, &SelectAllEdit::enterPressed, this, [this, i] { focusAfter(i); });
        fields_.append(edit);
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
        label->setWordWrap(!def.vertical);
        label->setAlignment(def.centred || def.vertical ? Qt::AlignCenter
                                                        : Qt::AlignLeft | Qt::AlignVCenter);
        setColour(label, QPalette::WindowText, rgb(def.color));
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
}

QWidget* WaybillView::groupFrame(const GroupSpec& def) {
    auto* frame = new QWidget(this);
    frame->setObjectName(def.name);
    frame->setGeometry(px(def.frame));
    frame->setVisible(def.visible);
    if (def.background)
        setPlate(frame, rgb(def.background), Qt::black);
    return frame;
}

// One button of a group: the push-button look, or a round option button or square check box.
QAbstractButton* WaybillView::groupButton(const GroupSpec& def, int index, bool option,
                                          QWidget* frame) {
    const ButtonSpec& bs = def.buttons[index];
    QAbstractButton* button = nullptr;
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
    button->setFocusPolicy(Qt::NoFocus);
    if (!bs.labelBelow.isEmpty()) {
        auto* name = new QLabel(bs.labelBelow, frame);
        name->setFont(sizedFont(this, 6.75));
        name->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        const QRect r = px(bs.place);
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
            if (def.doubleClickDeselects)
                button->installEventFilter(this);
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
        if (def.container != Container::WaybillPicture)
            continue;
        auto* image = new ImageButton(def.index, def.resource, this);
        image->setGeometry(px(def.place));
        image->setToolTip(def.tooltip);
        images_.append(image);
    }
}

QAbstractButton* WaybillView::optionButton(int group, int button) const {
    return options_.value(group).value(button);
}

QAbstractButton* WaybillView::checkButton(int group, int box) const {
    return checks_.value(group).value(box);
}

void WaybillView::focusAfter(int index) {
    const QList<int>& order = model_.kind().enterOrder;
    int next = index;
    for (int step = 0; step < fields_.size(); ++step) {
        next = order.value(next, 0);
        SelectAllEdit* edit = fields_.value(next);
        if (edit && edit->isVisible() && edit->isEnabled()) {
            edit->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

bool WaybillView::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonDblClick) {
        const QVariant group = watched->property("vrGroup");
        if (group.isValid()) {
            // The first click selected the button; the double-click leaves the group empty.
            model_.deselectOption(group.toInt(), watched->property("vrButton").toInt());
            showOptionGroup(group.toInt());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void WaybillView::showField(int index) {
    SelectAllEdit* edit = fields_.value(index);
    if (!edit)
        return;
    const QString text = model_.field(index);
    if (edit->text() == text)
        return;
    const int cursor = edit->cursorPosition();
    edit->setText(text);
    edit->setCursorPosition(qMin(cursor, int(text.size())));
}

void WaybillView::showOptionGroup(int group) {
    const QList<QAbstractButton*> buttons = options_.value(group);
    for (int b = 0; b < buttons.size(); ++b)
        buttons[b]->setChecked(model_.isOptionSelected(group, b));
}

void WaybillView::showCheck(int group, int box) {
    if (QAbstractButton* button = checkButton(group, box))
        button->setChecked(model_.check(group, box) == 1);
}

void WaybillView::applyTypeface() {
    const QString family = typefaceName(model_.typeface());
    const QList<FieldSpec>& specs = model_.kind().fields;
    for (int i = 0; i < fields_.size(); ++i) {
        QFont font(family);
        font.setPointSizeF(specs[i].fontPt);
        fields_[i]->setFont(font);
    }
}

} // namespace vr
