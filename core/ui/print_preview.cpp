#include "core/ui/print_preview.h"
#include "core/ui/colours.h"

#include "core/link/address_book.h"
#include "core/model/waybill_model.h"
#include "core/print/calibration_sheet.h"
#include "core/print/form_sketch.h"
#include "core/print/print_engine.h"
#include "core/print/print_layout.h"
#include "core/print/recording_surface.h"
#include "core/ui/editor_context.h"
#include "core/ui/print_commands.h"
#include "platform/qt/painter_surface.h"
#include "platform/qt/print_check.h"
#include "platform/qt/printer_driver.h"
#include "platform/qt/qt_text_measurer.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPen>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

namespace vr {

namespace {

constexpr double mmPerInch = 25.4;

// The page drawn on the preview image, which has the paper's corner a border away from its own.
class ShiftedSurface final : public PrintSurface {
public:
    ShiftedSurface(PrintSurface& inner, PointMm shift) : inner_(inner), shift_(shift) {}
    void setFontSize(double size_pt) override { inner_.setFontSize(size_pt); }
    void drawText(const QString& text, PointMm at) override { inner_.drawText(text, at + shift_); }
    double lineEndY_mm() const override { return inner_.lineEndY_mm() - shift_.y_mm; }
    void drawLine(PointMm from, PointMm to) override {
        inner_.drawLine(from + shift_, to + shift_);
    }
    void newPage() override { inner_.newPage(); }
    void end() override { inner_.end(); }

private:
    PrintSurface& inner_;
    PointMm shift_;
};

// Every operation to all surfaces; the line ends are the first one's, which measures with the
// printer's metrics, so stacked lines stand where the printer puts them and not where the
// screen's font would.
class TeeSurface final : public PrintSurface {
public:
    TeeSurface(QList<PrintSurface*> surfaces) : surfaces_(std::move(surfaces)) {}
    void setFontSize(double size_pt) override {
        for (PrintSurface* s : surfaces_)
            s->setFontSize(size_pt);
    }
    void drawText(const QString& text, PointMm at) override {
        for (PrintSurface* s : surfaces_)
            s->drawText(text, at);
    }
    double lineEndY_mm() const override { return surfaces_.front()->lineEndY_mm(); }
    void drawLine(PointMm from, PointMm to) override {
        for (PrintSurface* s : surfaces_)
            s->drawLine(from, to);
    }
    void newPage() override {
        for (PrintSurface* s : surfaces_)
            s->newPage();
    }
    void end() override {
        for (PrintSurface* s : surfaces_)
            s->end();
    }

private:
    QList<PrintSurface*> surfaces_;
};

// The form sketched from the layout rows, at offsets 0: where the carrier's pre-printed form
// expects each text and mark. The printed texts, moved by the offsets, are drawn over it, so a
// text beside its box shows what the offsets must correct.
void drawSketch(QPainter& painter, const QList<SketchShape>& sketch, const PrintArea& area,
                double dotsPerMm) {
    const auto mm = [&](const RectMm& r) {
        return QRectF((previewBorder_mm + area.printable.x_mm + r.x_mm) * dotsPerMm,
                      (previewBorder_mm + area.printable.y_mm + r.y_mm) * dotsPerMm,
                      r.width_mm * dotsPerMm, r.height_mm * dotsPerMm);
    };
    painter.save();
    painter.setBrush(Qt::NoBrush);
    const QPen solid(QColor::fromRgb(formSketchColour), std::max(1.0, 0.2 * dotsPerMm));
    QPen dashed = solid;
    dashed.setStyle(Qt::DashLine);
    for (const SketchShape& shape : sketch) {
        switch (shape.kind) {
        case SketchShape::Kind::Box:
            painter.setPen(solid);
            painter.drawRect(mm(shape.at));
            break;
        case SketchShape::Kind::Room:
            painter.setPen(dashed);
            painter.drawRect(mm(shape.at));
            break;
        case SketchShape::Kind::Circle:
            painter.setPen(solid);
            painter.drawEllipse(mm(shape.at));
            break;
        case SketchShape::Kind::Tick:
            painter.setPen(dashed);
            painter.drawRect(mm(shape.at));
            break;
        }
    }
    painter.restore();
}

void drawPaper(QImage& image, const PrintArea& area, double dotsPerMm,
               const QList<SketchShape>& sketch) {
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const auto mm = [dotsPerMm](double x, double y, double w, double h) {
        return QRectF((previewBorder_mm + x) * dotsPerMm, (previewBorder_mm + y) * dotsPerMm,
                      w * dotsPerMm, h * dotsPerMm);
    };
    const QRectF paper = mm(0, 0, area.paperWidth_mm, area.paperHeight_mm);
    painter.fillRect(paper, Qt::white);
    drawSketch(painter, sketch, area, dotsPerMm);
    const RectMm& p = area.printable;
    if (p.x_mm > 0 || p.y_mm > 0 || p.width_mm < area.paperWidth_mm ||
        p.height_mm < area.paperHeight_mm) {
        painter.setPen(QPen(colour::paperEdge, 0, Qt::DashLine));
        painter.drawRect(mm(p.x_mm, p.y_mm, p.width_mm, p.height_mm));
    }
}

} // namespace

PreviewPage renderPreview(WaybillModel& model, const PreviewOptions& options) {
    PreviewPage page;
    PrinterPreCheck check(model, model.setting(Setting::Printer));
    page.area = check.area();
    const PrintLayout* layout = model.kind().printLayout;
    if (layout && !options.calibrationSheet) {
        page.warnings = check.check(model, *layout);
    }

    // The image's resolution is whole dots per inch, as its fonts are drawn at.
    const int dpi = std::max(1, int(std::lround(options.dotsPerMm * mmPerInch)));
    const double dotsPerMm = dpi / mmPerInch;
    const QSize size(int(std::ceil((page.area.paperWidth_mm + 2 * previewBorder_mm) * dotsPerMm)),
                     int(std::ceil((page.area.paperHeight_mm + 2 * previewBorder_mm) * dotsPerMm)));
    page.image = QImage(size, QImage::Format_RGB32);
    page.image.setDotsPerMeterX(int(std::lround(dpi / mmPerInch * 1000)));
    page.image.setDotsPerMeterY(int(std::lround(dpi / mmPerInch * 1000)));
    page.image.fill(colour::hatch);
    drawPaper(page.image, page.area, dotsPerMm,
              options.formSketch ? formSketch(model.kind()) : QList<SketchShape>());
    if (!layout) {
        return page;
    }

    const QString typeface = typefaceName(model.typeface());
    const QtTextMeasurer measurer(typeface, check.driver().printer());
    RecordingSurface recording(measurer);
    PainterSurface painter(page.image, typeface);
    ShiftedSurface onImage(painter, {previewBorder_mm + page.area.printable.x_mm,
                                     previewBorder_mm + page.area.printable.y_mm});
    QList<PrintSurface*> surfaces{&recording, &onImage};
    if (options.alsoOn) {
        surfaces.append(options.alsoOn);
    }
    TeeSurface tee(surfaces);
    if (options.calibrationSheet) {
        printCalibrationSheet(calibrationSheet(model.kind()), offsetsInForce(model), tee, measurer);
    } else {
        // One copy: the preview shows the page every copy repeats.
        printOneWaybill(model, *layout, tee, measurer, [] { return false; });
    }
    painter.end();
    page.trace = recording.trace();
    return page;
}

namespace {

// A message box holds only so many lines; the preview lists them all.
constexpr int linesInMessage = 15;

QString listed(const QStringList& lines) {
    QStringList shown = lines.mid(0, linesInMessage);
    if (lines.size() > linesInMessage) {
        shown += QStringLiteral("ほか %1 件").arg(lines.size() - linesInMessage);
    }
    return shown.join(QStringLiteral("\r\n"));
}

} // namespace

QString lostTextMessage(const QList<PrintWarning>& warnings) {
    QStringList lines;
    for (const PrintWarning& warning : warnings) {
        if (warning.losesText()) {
            lines += warningText(warning);
        }
    }
    return QStringLiteral("次の文字は用紙に正しく印刷されません。\r\n") + listed(lines) +
           QStringLiteral("\r\n印刷プレビュー (Ctrl+Shift+P) で確かめて下さい。");
}

QString groupWarningsMessage(const QList<MemberWarnings>& members) {
    QStringList lines;
    for (const MemberWarnings& member : members) {
        for (const PrintWarning& warning : member.warnings) {
            lines += QStringLiteral("%1: %2").arg(link::memberDisplayName(member.member),
                                                  warningText(warning));
        }
    }
    return QStringLiteral("印刷前の確認で次の問題が見つかりました。\r\n") + listed(lines) +
           QStringLiteral("\r\nこのまま印刷しますか？");
}

PrintPreview::PrintPreview(const EditorContext& context, PrintCommands& commands, QWidget* parent)
    : QDialog(parent), model_(context.model), commands_(commands) {
    setWindowTitle(QStringLiteral("印刷プレビュー - %1").arg(context.caption()));

    auto* bar = new QHBoxLayout;
    bar->addWidget(new QLabel(QStringLiteral("倍率"), this));
    zoom_ = new QComboBox(this);
    for (const int percent : {50, 75, 100, 150, 200}) {
        zoom_->addItem(QStringLiteral("%1 %").arg(percent), percent);
    }
    zoom_->setCurrentIndex(2);
    bar->addWidget(zoom_);
    form_ = new QCheckBox(QStringLiteral("用紙の図"), this);
    // The form sketched from the layout rows themselves, so the printed texts and their boxes
    // can never disagree; off at first, the paper edge and the warnings tell what is lost.
    form_->setChecked(false);
    bar->addWidget(form_);
    bar->addStretch();
    auto* print = new QPushButton(QStringLiteral("印刷"), this);
    auto* close = new QPushButton(QStringLiteral("閉じる"), this);
    bar->addWidget(print);
    bar->addWidget(close);

    page_ = new QLabel(this);
    page_->setAlignment(Qt::AlignCenter);
    scroll_ = new QScrollArea(this);
    scroll_->setWidget(page_);
    scroll_->setWidgetResizable(true);
    scroll_->setBackgroundRole(QPalette::Dark);

    warnings_ = new QListWidget(this);
    warnings_->setMaximumHeight(110);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(scroll_, 1);
    layout->addWidget(warnings_);

    connect(zoom_, &QComboBox::currentIndexChanged, this, &PrintPreview::refresh);
    // The page follows the waybill and the settings while it is open: a burst of typing redraws
    // it once, a moment after the last key.
    auto* later = new QTimer(this);
    later->setSingleShot(true);
    later->setInterval(200);
    connect(later, &QTimer::timeout, this, &PrintPreview::refresh);
    // Closed, it waits: it is drawn again when it opens.
    const auto redraw = [this, later] {
        if (isVisible())
            later->start();
    };
    connect(&model_, &WaybillModel::fieldChanged, later, redraw);
    connect(&model_, &WaybillModel::optionChanged, later, redraw);
    connect(&model_, &WaybillModel::checkChanged, later, redraw);
    connect(&model_, &WaybillModel::printerChosen, later, redraw);
    // The copies box is no part of the page (and the printer set-up touches it while drawing).
    connect(&model_, &WaybillModel::settingChanged, later, [redraw](Setting which) {
        if (which != Setting::Copies)
            redraw();
    });
    connect(form_, &QCheckBox::toggled, this, &PrintPreview::refresh);
    connect(close, &QPushButton::clicked, this, &QDialog::close);
    connect(print, &QPushButton::clicked, this, [this] {
        commands_.printWaybill();
        refresh();
    });
    {
        const QSignalBlocker quiet(zoom_);
        zoom_->setCurrentIndex(zoom_->findData(zoomThatFits()));
    }
    refresh();
}

QScreen* PrintPreview::screenShown() const {
    if (QScreen* own = screen())
        return own;
    return parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen();
}

int PrintPreview::zoomThatFits() const {
    // The largest zoom up to 100 % whose page fits the screen beside the window's own frame,
    // buttons and warning list.
    const QScreen* shownOn = screenShown();
    if (!shownOn)
        return 100;
    const QSize room = shownOn->availableGeometry().size() - chrome();
    PrinterPreCheck check(model_, model_.setting(Setting::Printer));
    const PrintArea& area = check.area();
    for (const int percent : {100, 75, 50}) {
        const double dotsPerMm = 96 / mmPerInch * percent / 100.0;
        if ((area.paperWidth_mm + 2 * previewBorder_mm) * dotsPerMm <= room.width() &&
            (area.paperHeight_mm + 2 * previewBorder_mm) * dotsPerMm <= room.height())
            return percent;
    }
    return 50;
}

QSize PrintPreview::chrome() const {
    // The page's scroll area aside, what the window takes: its frame, the bar, the list and the
    // margins between them.
    constexpr int frame = 40;
    const int bar = zoom_->sizeHint().height();
    const int margins = 4 * layout()->spacing() + layout()->contentsMargins().top() +
                        layout()->contentsMargins().bottom();
    return {frame + layout()->contentsMargins().left() + layout()->contentsMargins().right() +
                2 * scroll_->frameWidth(),
            frame + bar + warnings_->maximumHeight() + margins + 2 * scroll_->frameWidth()};
}

void PrintPreview::fitOnScreen() {
    // As large as the page at its zoom needs, within the screen, and wholly on it.
    const QScreen* shownOn = screenShown();
    if (!shownOn)
        return;
    const QRect available = shownOn->availableGeometry();
    const QSize frame = frameGeometry().size() - geometry().size();
    const QSize wanted = page_->pixmap().size() + chrome() - frame;
    resize(std::min(wanted.width(), available.width() - frame.width()),
           std::min(wanted.height(), available.height() - frame.height()));
    QRect placed = frameGeometry();
    if (parentWidget() && !isVisible())
        placed.moveCenter(parentWidget()->frameGeometry().center());
    placed.moveRight(std::min(placed.right(), available.right()));
    placed.moveBottom(std::min(placed.bottom(), available.bottom()));
    placed.moveLeft(std::max(placed.left(), available.left()));
    placed.moveTop(std::max(placed.top(), available.top()));
    move(placed.topLeft());
}

void PrintPreview::showEvent(QShowEvent* event) {
    fitOnScreen();
    QDialog::showEvent(event);
}

void PrintPreview::refresh() {
    PreviewOptions options;
    options.dotsPerMm = 96 / mmPerInch * zoom_->currentData().toInt() / 100.0;
    options.formSketch = form_->isChecked();
    shown_ = renderPreview(model_, options);
    page_->setPixmap(QPixmap::fromImage(shown_.image));
    warnings_->clear();
    for (const PrintWarning& warning : shown_.warnings) {
        auto* item = new QListWidgetItem(warningText(warning), warnings_);
        if (warning.losesText()) {
            item->setForeground(colour::refused);
        }
    }
    if (shown_.warnings.isEmpty()) {
        new QListWidgetItem(QStringLiteral("問題はありません。"), warnings_);
    }
}

} // namespace vr
