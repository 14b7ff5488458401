/*
 * Corrects the printer offsets by printing a calibration sheet and taking what the user reads off
 * it. The user enters either a direct shift or ruler readings for up to two crosses. newValues is
 * the one place that turns typed text into offsets, always starting from the offsets in force.
 * showValues reruns it on every edit, tab change and watched setting change to refresh the labels
 * and to enable both apply buttons only when it yields a value. applyOffsets writes the result to
 * the model's settings and then to the per-printer memory. The preview is rendered when the dialog
 * is shown, and again on a watched setting change while it is visible.
 */
#include "core/ui/calibration_dialog.h"

#include "core/model/waybill_model.h"
#include "core/text/numbers.h"
#include "core/ui/editor_context.h"
#include "core/ui/print_commands.h"
#include "core/ui/print_preview.h"
#include "core/ui/printer_offset_memory.h"
#include "core/ui/select_all_edit.h"
#include "platform/qt/print_job.h"
#include "platform/qt/printers.h"

#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace vr {

namespace {

// The sheet in the dialog: the whole form at a size that leaves the dialog on any screen.
constexpr double previewDotsPerMm = 2.6;

QString offsetsText(OffsetsMm offsets) {
    return QStringLiteral("右へ %1 mm　下へ %2 mm")
        .arg(offsetText(offsets.right_mm), offsetText(offsets.down_mm));
}

SelectAllEdit* millimetreBox(const QString& name, QWidget* parent) {
    auto* box = new SelectAllEdit(parent);
    box->setObjectName(name);
    box->setFixedWidth(56);
    box->setAlignment(Qt::AlignRight);
    return box;
}

} // namespace

// Blank text counts as no shift. Text with no digit, such as "-" or ".", gives none before
// typedNumber ever sees it. Any other text is left to typedNumber, so "  1.5 " is parsed as "1.5".
std::optional<double> typedShift(const QString& text) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return 0.0;
    const bool hasDigit = std::ranges::any_of(trimmed, [](QChar c) { return c.isDigit(); });
    if (!hasDigit)
        return std::nullopt;
    return text::typedNumber(trimmed);
}

// sheet_ is taken from the editor kind once, so the crosses offered and printed stay fixed for the
// dialog's life.
CalibrationDialog::CalibrationDialog(const EditorContext& context, PrinterOffsetMemory& memory,
                                     QWidget* parent)
    : QDialog(parent), context_(context), memory_(memory),
      sheet_(calibrationSheet(context.model.kind())) {
    setObjectName(QStringLiteral("CalibrationDialog"));
    setWindowTitle(QStringLiteral("印字位置の調整"));
    auto* layout = new QVBoxLayout(this);

    auto* intro = new QLabel(
        QStringLiteral(
            "調整シートを、いつもの送り状の用紙に（または白い紙を用紙に重ねて）印刷します。"
            "十字の中心が、その欄の枠の左上の角からどれだけずれたかを目盛りで読んで入れると、"
            "印字位置が直ります。"),
        this);
    intro->setWordWrap(true);
    layout->addWidget(intro);

    preview_ = new QLabel(this);
    preview_->setObjectName(QStringLiteral("CalibrationSheet"));
    preview_->setAlignment(Qt::AlignCenter);
    layout->addWidget(preview_);

    auto* printRow = new QHBoxLayout;
    old_ = new QLabel(this);
    old_->setObjectName(QStringLiteral("CalibrationOld"));
    printRow->addWidget(old_, 1);
    auto* print = new QPushButton(QStringLiteral("調整シートを印刷"), this);
    print->setObjectName(QStringLiteral("CalibrationPrint"));
    connect(print, &QPushButton::clicked, this, &CalibrationDialog::printSheet);
    printRow->addWidget(print);
    layout->addLayout(printRow);

    // Tab order matters: newValues and showValues treat index 0 as the shift page and any other
    // index as the crosses page.
    ways_ = new QTabWidget(this);
    ways_->addTab(shiftPage(), QStringLiteral("ずれで入れる"));
    ways_->addTab(crossesPage(), QStringLiteral("十字の枠の位置で入れる"));
    connect(ways_, &QTabWidget::currentChanged, this, &CalibrationDialog::showValues);
    layout->addWidget(ways_);

    new_ = new QLabel(this);
    new_->setObjectName(QStringLiteral("CalibrationNew"));
    layout->addWidget(new_);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    applyAndPrint_ = new QPushButton(QStringLiteral("設定して確認のシートを印刷"), this);
    applyAndPrint_->setObjectName(QStringLiteral("CalibrationApplyAndPrint"));
    // The confirming sheet is printed only when applying succeeds, so it always carries the new
    // offsets.
    connect(applyAndPrint_, &QPushButton::clicked, this, [this] {
        if (applyOffsets())
            printSheet();
    });
    apply_ = new QPushButton(QStringLiteral("設定する"), this);
    apply_->setObjectName(QStringLiteral("CalibrationApply"));
    connect(apply_, &QPushButton::clicked, this, &CalibrationDialog::applyOffsets);
    auto* close = new QPushButton(QStringLiteral("閉じる"), this);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(applyAndPrint_);
    buttons->addWidget(apply_);
    buttons->addWidget(close);
    layout->addLayout(buttons);

    // The offsets may change behind the dialog too (typed on the settings panel, a printer
    // chosen): what it shows follows them.
    connect(&context_.model, &WaybillModel::settingChanged, this, [this](Setting which) {
        if (which == Setting::OffsetDown || which == Setting::OffsetRight ||
            which == Setting::Printer || which == Setting::Typeface) {
            showValues();
            // A hidden dialog skips rendering; showEvent renders the preview when the dialog
            // appears.
            if (isVisible())
                showPreview();
        }
    });
    // Fills both labels and sets the buttons before the dialog is first shown.
    showValues();
}

QWidget* CalibrationDialog::shiftPage() {
    auto* page = new QWidget(this);
    auto* grid = new QGridLayout(page);
    auto* hint = new QLabel(
        QStringLiteral("印字を動かす向きと長さ: 十字が枠より左にあれば右へ、上にあれば下へ。"
                       "反対の向きは - を付けます。"),
        page);
    hint->setWordWrap(true);
    grid->addWidget(hint, 0, 0, 1, 6);
    right_ = millimetreBox(QStringLiteral("CalibrationRight"), page);
    down_ = millimetreBox(QStringLiteral("CalibrationDown"), page);
    grid->addWidget(new QLabel(QStringLiteral("右へ"), page), 1, 0);
    grid->addWidget(right_, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("mm"), page), 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("下へ"), page), 1, 3);
    grid->addWidget(down_, 1, 4);
    grid->addWidget(new QLabel(QStringLiteral("mm"), page), 1, 5);
    // The empty stretching column keeps the boxes packed to the left.
    grid->setColumnStretch(6, 1);
    for (SelectAllEdit* box : {right_, down_})
        connect(box, &QLineEdit::textChanged, this, &CalibrationDialog::showValues);
    return page;
}

QWidget* CalibrationDialog::crossesPage() {
    auto* page = new QWidget(this);
    auto* grid = new QGridLayout(page);
    auto* hint = new QLabel(QStringLiteral("二つの十字について、その欄の枠の左上の角をシートの"
                                           "目盛りで読んだ位置を入れます。"),
                            page);
    hint->setWordWrap(true);
    grid->addWidget(hint, 0, 0, 1, 7);
    for (int i = 0; i < 2; ++i) {
        crosses_[i] = new QComboBox(page);
        crosses_[i]->setObjectName(QStringLiteral("CalibrationCross(%1)").arg(i));
        for (const CalibrationCross& cross : sheet_.crosses)
            crosses_[i]->addItem(cross.name + QStringLiteral("（") + crossPlaceText(cross.at) +
                                 QStringLiteral("）"));
        // Row i preselects cross i, clamped to the last cross. With one cross, both rows pick 0.
        // With none, min(i, -1) gives -1, which newValues rejects.
        crosses_[i]->setCurrentIndex(std::min(i, int(sheet_.crosses.size()) - 1));
        readX_[i] = millimetreBox(QStringLiteral("CalibrationReadX(%1)").arg(i), page);
        readY_[i] = millimetreBox(QStringLiteral("CalibrationReadY(%1)").arg(i), page);
        grid->addWidget(crosses_[i], i + 1, 0);
        grid->addWidget(new QLabel(QStringLiteral("枠は 横"), page), i + 1, 1);
        grid->addWidget(readX_[i], i + 1, 2);
        grid->addWidget(new QLabel(QStringLiteral("mm　縦"), page), i + 1, 3);
        grid->addWidget(readY_[i], i + 1, 4);
        grid->addWidget(new QLabel(QStringLiteral("mm"), page), i + 1, 5);
        connect(crosses_[i], &QComboBox::currentIndexChanged, this, &CalibrationDialog::showValues);
        for (SelectAllEdit* box : {readX_[i], readY_[i]})
            connect(box, &QLineEdit::textChanged, this, &CalibrationDialog::showValues);
    }
    grid->setColumnStretch(6, 1);
    return page;
}

std::optional<OffsetsMm> CalibrationDialog::newValues() const {
    const OffsetsMm current = offsetsInForce(context_.model);
    if (ways_->currentIndex() == 0) {
        const auto right = typedShift(right_->text());
        const auto down = typedShift(down_->text());
        // Because blank counts as 0, typing only 右へ 2 moves right by 2 and leaves the down offset
        // as it is.
        if (!right || !down)
            return std::nullopt;
        return shiftedOffsets(current, *right, *down);
    }
    QList<CrossReading> readings;
    for (int i = 0; i < 2; ++i) {
        // A row with both boxes blank is skipped, so readings may hold zero, one or two entries.
        if (readX_[i]->text().trimmed().isEmpty() && readY_[i]->text().trimmed().isEmpty())
            continue;
        const int cross = crosses_[i]->currentIndex();
        const auto x = typedShift(readX_[i]->text());
        const auto y = typedShift(readY_[i]->text());
        // Unlike the shift page, one blank box in a used row gives none. The explicit emptiness
        // test is needed because typedShift would read that blank as 0.
        if (cross < 0 || cross >= sheet_.crosses.size() || !x || !y ||
            readX_[i]->text().trimmed().isEmpty() || readY_[i]->text().trimmed().isEmpty())
            return std::nullopt;
        // Each reading pairs the chosen cross's place on the sheet with the frame corner the user
        // read off the rulers.
        readings.append({sheet_.crosses[cross].at, {*x, *y}});
    }
    return offsetsFromReadings(current, readings);
}

void CalibrationDialog::showValues() {
    old_->setText(QStringLiteral("いまの印字位置　") + offsetsText(offsetsInForce(context_.model)) +
                  QStringLiteral("（") + context_.model.setting(Setting::Printer) +
                  QStringLiteral("）"));
    const std::optional<OffsetsMm> values = newValues();
    if (values) {
        new_->setText(QStringLiteral("新しい印字位置　") + offsetsText(*values));
    } else if (ways_->currentIndex() == 0) {
        new_->setText(QStringLiteral("右へ・下へには mm の数を入れて下さい。"));
    } else {
        new_->setText(
            QStringLiteral("枠の位置を横・縦とも数で入れて下さい。二つの十字のずれが %1 mm "
                           "より違うときは、目盛りを読み直して下さい。")
                .arg(offsetText(readingsDisagreement_mm)));
    }
    // Both buttons follow newValues, so applyOffsets is reached from the buttons only when
    // newValues would succeed.
    apply_->setEnabled(values.has_value());
    applyAndPrint_->setEnabled(values.has_value());
}

void CalibrationDialog::showPreview() {
    PreviewOptions options;
    options.dotsPerMm = previewDotsPerMm;
    options.calibrationSheet = true;
    preview_->setPixmap(QPixmap::fromImage(renderPreview(context_.model, options).image));
}

void CalibrationDialog::showEvent(QShowEvent* event) {
    // The pixmap is set before the base class shows the dialog.
    showPreview();
    QDialog::showEvent(event);
}

bool CalibrationDialog::applyOffsets() {
    const std::optional<OffsetsMm> values = newValues();
    if (!values)
        return false;
    WaybillModel& model = context_.model;
    // Each setSetting emits settingChanged, which reruns showValues and, while the dialog is
    // visible, rerenders the preview.
    model.setSetting(Setting::OffsetRight, offsetText(values->right_mm));
    model.setSetting(Setting::OffsetDown, offsetText(values->down_mm));
    // The memory is written after both settings, so it stores the new offsets for the current
    // printer. If it fails, the offsets stay in force and only the warning is shown.
    if (!memory_.rememberCurrent()) {
        context_.warn(QStringLiteral("プリンタごとの印字位置を保存できませんでした。"
                                     "印字位置はこのまま使えます。\r\n") +
                      QDir::toNativeSeparators(memory_.path()));
    }
    // What was read is used up: the next reading is of the next sheet.
    for (SelectAllEdit* box : {right_, down_, readX_[0], readY_[0], readX_[1], readY_[1]})
        box->clear();
    // The cleared boxes already trigger showValues through textChanged; this final call makes sure
    // the labels show the new offsets as the ones in force.
    showValues();
    return true;
}

void CalibrationDialog::printSheet() {
    WaybillModel& model = context_.model;
    const QString printer = model.setting(Setting::Printer);
    // Only the built-in PDF printer gets a fresh file path from the PDF folder and the current
    // time. Other printers get an empty path.
    const QString pdf = printer == builtInPdfPrinterName()
                            ? newPdfPath(context_.pdfFolder, QDateTime::currentDateTime())
                            : QString();
    PrintJob job(printer, pdf);
    // The sheet is printed only when the job starts. finish runs either way, so a job that failed
    // to start is still reported through the voice.
    if (job.start(model))
        job.printCalibrationSheet(model, sheet_);
    WindowVoice voice(context_.dialogs, context_.shell, context_.caption());
    // lastPdf_ changes only when the job finishes well on the PDF printer; otherwise it keeps the
    // previous file.
    if (job.finish(voice) && !pdf.isEmpty())
        lastPdf_ = pdf;
}

} // namespace vr
