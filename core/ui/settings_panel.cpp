/*
 * Builds the settings panel as fixed-geometry widgets on a 449 by 297 plate and ties each control
 * to a model setting in both directions. The constructor builds each group, and followModel runs
 * last. User edits reach the model through setSetting, or through choosePrinter_ for the printer
 * list. Model changes come back through settingChanged and printersChanged. settingBox and
 * settingCheck wire each text box and check box to its own setting. followModel keeps the typeface
 * options and the printer list in step.
 */
#include "core/ui/settings_panel.h"

#include "core/ui/colours.h"
#include "core/ui/image_button.h"
#include "core/ui/select_all_edit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace vr {

namespace {

QGroupBox* frame(const QString& title, const QRect& place, QWidget* parent) {
    auto* box = new QGroupBox(title, parent);
    box->setGeometry(place);
    return box;
}

// The room a push button's frame takes on both sides of its caption.
constexpr int previewPadding = 12;

QLabel* caption(const QString& text, const QRect& place, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setGeometry(place);
    return label;
}

} // namespace

// The printer list calls this callable rather than the model; as set here, it only chooses the
// printer on the model.
SettingsPanel::SettingsPanel(WaybillModel& model, QWidget* parent)
    : QWidget(parent), model_(model),
      choosePrinter_([this](const QString& name) { model_.choosePrinter(name); }) {
    setUpPanel();
    buildTitle();
    buildOffsets();
    buildTypefaces();
    buildStartupChoices();
    buildPrinterChoice();
    buildPaper();
    // Last, because showTypeface and showPrinters read typefaces_ and printers_, which the
    // builders before it create.
    followModel();
}

void SettingsPanel::setUpPanel() {
    setObjectName(QStringLiteral("PictureOption"));
    setMouseTracking(true);
    setAutoFillBackground(true);
    resize(449, 297); // 6735 by 4455 twips
    QPalette pal = palette();
    pal.setColor(QPalette::Window, colour::ground);
    setPalette(pal);
}

void SettingsPanel::buildTitle() {
    auto* title = new QLabel(QStringLiteral("　設　定"), this);
    title->setObjectName(QStringLiteral("LabelVVer(1)"));
    title->setGeometry(0, 0, 449, 48);
    title->setMouseTracking(true);
    QFont titleFont = title->font();
    titleFont.setPointSizeF(12);
    title->setFont(titleFont);
    setPlate(title, colour::band, colour::ground);

    close_ = new ImageButton(5, QStringLiteral(":/icons/close.svg"), this);
    close_->setGeometry(400, 0, 48, 48);
    close_->setToolTip(QStringLiteral("閉じる"));
}

void SettingsPanel::buildOffsets() {
    QGroupBox* offsets = frame(QStringLiteral("印刷位置調節(mm)"), {8, 54, 210, 84}, this);
    // Beside the offsets it changes: the page as it will print, with what falls off the paper.
    // Its caption is one word on one line: the button is as wide as the word and the offset
    // boxes and their captions take the room to its left.
    preview_ = new QPushButton(QStringLiteral("プレビュー"), offsets);
    preview_->setObjectName(QStringLiteral("PreviewButton"));
    preview_->setToolTip(QStringLiteral("印刷プレビュー (Ctrl+Shift+P)"));
    QFont previewFont = preview_->font();
    previewFont.setPointSizeF(8);
    preview_->setFont(previewFont);
    // The width is the caption's advance at 8 pt plus the padding. If the word measures 50 px, the
    // button is 62 wide and stands at 210 - 4 - 62 = 144 in the 210-wide frame.
    const int previewWidth =
        QFontMetrics(previewFont).horizontalAdvance(preview_->text()) + previewPadding;
    const int previewLeft = offsets->width() - 4 - previewWidth;
    preview_->setGeometry(previewLeft, 22, previewWidth, 24);
    // Under it, the way to find the offsets: a sheet of crosses and rulers printed and read.
    calibration_ = new QPushButton(QStringLiteral("調整"), offsets);
    calibration_->setObjectName(QStringLiteral("CalibrationButton"));
    calibration_->setToolTip(QStringLiteral("印字位置の調整 (調整シートを印刷して合わせる)"));
    calibration_->setFont(previewFont);
    // It takes the preview button's left and width, so the two form one column.
    calibration_->setGeometry(previewLeft, 50, previewWidth, 24);
    // The 44-wide boxes stand 3 px left of the buttons. With previewLeft 144 that gives 97, so
    // each caption from x 10 gets 97 - 12 = 75 px.
    const int boxLeft = previewLeft - 3 - 44;
    caption(QStringLiteral("上へ(-)下へ(+)"), {10, 22, boxLeft - 12, 22}, offsets);
    settingBox(Setting::OffsetDown, QStringLiteral("TextIchi(0)"), offsets)
        ->setGeometry(boxLeft, 22, 44, 22);
    caption(QStringLiteral("左へ(-)右へ(+)"), {10, 52, boxLeft - 12, 22}, offsets);
    settingBox(Setting::OffsetRight, QStringLiteral("TextIchi(1)"), offsets)
        ->setGeometry(boxLeft, 52, 44, 22);
}

// Each option shows its own typeface name in that typeface's design. The proportional face draws
// the full-width "ＭＳ Ｐ" as narrow as "MS P"; its fixed-pitch sibling (the name without "Ｐ")
// shows the name's full-width letters as they are written.
void SettingsPanel::buildTypefaces() {
    QGroupBox* typeface = frame(QStringLiteral("書体"), {8, 142, 210, 70}, this);
    for (int i = 0; i < 2; ++i) {
        auto* option = new QRadioButton(typefaceName(i), typeface);
        option->setObjectName(QStringLiteral("OptionFont(%1)").arg(i));
        // The family drawn is the name with every full-width Ｐ removed, so an option whose name
        // holds Ｐ is drawn in the face without it.
        QFont font(QString(typefaceName(i)).remove(QChar(0xFF30)));
        font.setPointSizeF(9);
        option->setFont(font);
        option->setGeometry(12, 20 + i * 22, 190, 20);
        // Option i stores its index, "0" or "1", as the Typeface setting; showTypeface reads
        // model_.typeface() to check the matching option.
        connect(option, &QRadioButton::clicked, this,
                [this, i] { model_.setSetting(Setting::Typeface, QString::number(i)); });
        typefaces_[i] = option;
    }
}

void SettingsPanel::buildStartupChoices() {
    QGroupBox* other = frame(QStringLiteral("その他"), {8, 216, 210, 74}, this);
    // Only the boxes of this kind: a kind without the kept-fields rule offers no CheckAutoLoad.
    int boxTop = 20;
    // Rows stack 24 px apart from y 20: two rows end at 20 + 24 + 22 = 66, inside the 74-high
    // frame. Any box other than AutoDay becomes the AutoLoad check.
    for (StartupBox box : model_.kind().startupBoxes) {
        QCheckBox* check =
            box == StartupBox::AutoDay
                ? settingCheck(Setting::AutoDay, QStringLiteral("CheckAutoDay"),
                               QStringLiteral("起動時に日付を自動入力しない"), other)
                : settingCheck(Setting::AutoLoad, QStringLiteral("CheckAutoLoad"),
                               QStringLiteral("起動時にご依頼主と口座以外はクリア"), other);
        check->setGeometry(6, boxTop, 202, 22);
        boxTop += 24;
    }
}

void SettingsPanel::buildPrinterChoice() {
    QGroupBox* printer = frame(QStringLiteral("プリンタの選択"), {226, 54, 215, 76}, this);
    // The caption takes the panel's own font at 7.5 pt, built by a lambda called at once.
    caption(QStringLiteral("このソフトで使用するプリンタを選択して下さい"), {8, 18, 200, 18},
            printer)
        ->setFont([&] {
            QFont f = font();
            f.setPointSizeF(7.5);
            return f;
        }());
    printers_ = new QComboBox(printer);
    printers_->setObjectName(QStringLiteral("ComboPrinter"));
    printers_->setGeometry(8, 40, 199, 26);
    // activated fires only on a user's choice, not on setCurrentIndex, so showPrinters selecting
    // the model's printer does not call choosePrinter_ again.
    connect(printers_, &QComboBox::activated, this,
            [this](int index) { choosePrinter_(printers_->itemText(index)); });
}

// The paper boxes, "取得" with its progress bar, and why one would press it.
void SettingsPanel::buildPaper() {
    QGroupBox* paper = frame(QStringLiteral("プリンタ用紙設定"), {226, 134, 215, 156}, this);
    const QString paperNames[] = {QStringLiteral("PS="), QStringLiteral("W="),
                                  QStringLiteral("H=")};
    const Setting paperSettings[] = {Setting::PaperSize, Setting::PaperWidth, Setting::PaperHeight};
    for (int i = 0; i < 3; ++i) {
        // Columns are 66 px apart. PS= is captioned at 8 with its box at 35, W= at 74 and 101, H=
        // at 140 and 167. The last box ends at 205 in the 215-wide frame.
        caption(paperNames[i], {8 + i * 66, 22, 26, 22}, paper)
            ->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        SelectAllEdit* box =
            settingBox(paperSettings[i], QStringLiteral("TextPS(%1)").arg(i), paper);
        box->setGeometry(35 + i * 66, 22, 38, 22);
        // The box is filled with the palette's button colour instead of the usual base.
        setColour(box, QPalette::Base, box->palette().color(QPalette::Button));
    }
    paperCheck_ = new QPushButton(QStringLiteral("取得"), paper);
    paperCheck_->setObjectName(QStringLiteral("CommandPS"));
    paperCheck_->setGeometry(8, 50, 60, 24);
    // The progress bar is a white plate with a fill child that starts zero wide; the bar stays
    // hidden until shown.
    progress_ = new QWidget(paper);
    progress_->setObjectName(QStringLiteral("Picture3"));
    progress_->setGeometry(74, 56, 133, 12);
    setPlate(progress_, Qt::white, Qt::black);
    progressFill_ = new QWidget(progress_);
    progressFill_->setObjectName(QStringLiteral("Shape1"));
    progressFill_->setGeometry(0, 0, 0, 12);
    setPlate(progressFill_, colour::progress, Qt::white);
    progress_->hide();
    QLabel* hint = caption(
        QStringLiteral("この項目はプリンタがうまく紙送りしない、排紙しない、続けて2、3枚空白で"
                       "排紙される場合などに[取得]ボタンをクリックして下さい"),
        {8, 78, 199, 72}, paper);
    hint->setWordWrap(true);
    setColour(hint, QPalette::WindowText, Qt::red);
}

// The typeface options and the printer list mirror the model from now on.
void SettingsPanel::followModel() {
    // One connection serves both views. Every other setting is followed by its own box's
    // connection made in settingBox or settingCheck.
    connect(&model_, &WaybillModel::settingChanged, this, [this](Setting which) {
        if (which == Setting::Typeface)
            showTypeface();
        if (which == Setting::Printer)
            showPrinters();
    });
    connect(&model_, &WaybillModel::printersChanged, this, &SettingsPanel::showPrinters);
    showTypeface();
    showPrinters();
}

void SettingsPanel::showTypeface() {
    typefaces_[0]->setChecked(model_.typeface() == 0);
    typefaces_[1]->setChecked(model_.typeface() == 1);
}

SelectAllEdit* SettingsPanel::settingBox(Setting which, const QString& name, QWidget* parent) {
    auto* box = new SelectAllEdit(parent);
    box->setObjectName(name);
    // The box starts from the model's value; textEdited fires only on the user's typing, not on
    // setText, so this does not feed back into the model.
    box->setText(model_.setting(which));
    connect(box, &QLineEdit::textEdited, this,
            [this, which](const QString& text) { model_.setSetting(which, text); });
    // After a user edit, the model's change already equals the text, so setText is skipped;
    // calling it would move the cursor and drop the selection mid-typing. The box as context ends
    // the connection with the box.
    connect(&model_, &WaybillModel::settingChanged, box, [this, box, which](Setting changed) {
        if (changed == which && box->text() != model_.setting(which))
            box->setText(model_.setting(which));
    });
    return box;
}

QCheckBox* SettingsPanel::settingCheck(Setting which, const QString& name, const QString& text,
                                       QWidget* parent) {
    auto* box = new QCheckBox(text, parent);
    box->setObjectName(name);
    // The longer of the two captions fills the frame at the panel's usual size.
    QFont small = box->font();
    small.setPointSizeF(8.25);
    box->setFont(small);
    // Checked only for "1"; any other value shows clear. A click writes "1" or "0", and clicked
    // fires only on user action, not on setChecked.
    box->setChecked(model_.setting(which) == QLatin1String("1"));
    connect(box, &QCheckBox::clicked, this, [this, which](bool checked) {
        model_.setSetting(which, checked ? QStringLiteral("1") : QStringLiteral("0"));
    });
    connect(&model_, &WaybillModel::settingChanged, box, [this, box, which](Setting changed) {
        if (changed == which)
            box->setChecked(model_.setting(which) == QLatin1String("1"));
    });
    return box;
}

void SettingsPanel::showPrinters() {
    const QStringList names = model_.printers();
    QStringList shown;
    for (int i = 0; i < printers_->count(); ++i)
        shown.append(printers_->itemText(i));
    // The list is rebuilt only when the model's names differ, so a change of the chosen printer
    // alone leaves the items as they are.
    if (shown != names) {
        printers_->clear();
        printers_->addItems(names);
    }
    // A printer not in the list gives index -1, which leaves the combo showing no item.
    printers_->setCurrentIndex(int(names.indexOf(model_.setting(Setting::Printer))));
}

} // namespace vr
