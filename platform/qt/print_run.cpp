#include "platform/qt/print_run.h"

#include "core/model/waybill_model.h"
#include "core/print/paper_check.h"
#include "core/print/print_engine.h"
#include "core/text/numbers.h"
#include "core/text/width.h"
#include "platform/qt/painter_surface.h"
#include "platform/qt/printer_driver.h"
#include "platform/qt/qt_text_measurer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QRandomGenerator>

#include <climits>
#include <cmath>
#include <filesystem>
#include <optional>
#include <system_error>

namespace vr {

namespace {

// A whole number for the printer, when the value has one: nearest, halves to the even one.
std::optional<int> wholeNumber(double value) {
    const double rounded = std::nearbyint(value);
    if (!(rounded > double(INT_MIN) && rounded < double(INT_MAX))) {
        return std::nullopt;
    }
    return int(rounded);
}

// Beside the PDF, hidden, with a name no other run picks.
QString partPathFor(const QString& pdfPath) {
    const QFileInfo target(pdfPath);
    return target.absolutePath() + QStringLiteral("/.") + target.fileName() +
           QStringLiteral(".%1.part")
               .arg(QRandomGenerator::global()->generate64(), 16, 16, QLatin1Char('0'));
}

// The paper boxes' width and height, as whole twips; false when the printer refuses them.
bool setUserDefinedSize(const WaybillModel& model, QtPrinterDriver& driver) {
    const auto width =
        wholeNumber(text::leadingNumber(model.setting(Setting::PaperWidth)) * twipsPerMm);
    const auto height =
        wholeNumber(text::leadingNumber(model.setting(Setting::PaperHeight)) * twipsPerMm);
    return width && height && driver.setCustomPaper(*width, *height);
}

// The stored width and height, or, when they are no size at all, the carrier's 220 x 127 mm form.
void setStoredSize(const WaybillModel& model, QtPrinterDriver& driver) {
    if (!setUserDefinedSize(model, driver)) {
        driver.setCustomPaper(int(std::lround(220 * twipsPerMm)),
                              int(std::lround(127 * twipsPerMm)));
    }
}

} // namespace

void normaliseCopies(WaybillModel& model) {
    model.setSetting(Setting::Copies, text::toHalfWidth(model.setting(Setting::Copies)));
    if (text::leadingNumber(model.setting(Setting::Copies)) < 1) {
        model.setSetting(Setting::Copies, QStringLiteral("1"));
    }
}

QString applyPrintSetup(WaybillModel& model, QtPrinterDriver& driver) {
    normaliseCopies(model);

    const double paper = text::leadingNumber(model.setting(Setting::PaperSize));
    if (paper == userDefinedPaper) {
        setUserDefinedSize(model, driver);
    } else if (paper != leavePaperAlone) {
        const auto number = wholeNumber(paper);
        const bool set = number && driver.setPaper(*number);
        if (!set && driver.isBuiltInPdf()) {
            // A number of another printer's driver (a CUPS queue's 257, say): the PDF takes the
            // size the waybill stored with it rather than its own A4, which would print the
            // form on the wrong paper without a word.
            setStoredSize(model, driver);
        }
    }

    // The copies are pages the engine prints; the driver must not multiply them again.
    if (driver.exists()) {
        driver.printer().setCopyCount(1);
    }
    return typefaceName(model.typeface());
}

PrintRun::PrintRun(const QString& printerName, const QString& pdfPath)
    : printerName_(printerName), pdfPath_(pdfPath) {}

PrintRun::~PrintRun() {
    if (open_) {
        abandon();
    }
}

bool PrintRun::setUp(WaybillModel& model) {
    driver_ = std::make_unique<QtPrinterDriver>(printerName_);
    if (!driver_->exists()) {
        fail(PrintFailure::NoPrinter);
        return false;
    }
    QPrinter& printer = driver_->printer();
    if (driver_->isBuiltInPdf()) {
        if (pdfPath_.isEmpty()) {
            fail(PrintFailure::PdfNotWritten);
            return false;
        }
        partPath_ = partPathFor(pdfPath_);
        printer.setOutputFileName(partPath_);
    }
    printer.setDocName(model.kind().caption);
    const QString typeface = applyPrintSetup(model, *driver_);
    measurer_ = std::make_unique<QtTextMeasurer>(typeface, printer);
    surface_ = std::make_unique<PainterSurface>(printer, typeface);
    open_ = true;
    return true;
}

void PrintRun::setPagePrinted(PagePrinted pagePrinted) {
    pagePrinted_ = std::move(pagePrinted);
}

void PrintRun::printWaybill(const WaybillModel& model, const PrintLayout& layout) {
    if (!open_ || stopped_ || failure_ != PrintFailure::None) {
        return;
    }
    if (waybills_ > 0) {
        surface_->newPage();
    }
    // Each saved waybill brings its own typeface; the size steps are the printer's either way.
    const QString typeface = typefaceName(model.typeface());
    surface_->setTypeface(typeface);
    measurer_ = std::make_unique<QtTextMeasurer>(typeface, driver_->printer());
    printOneWaybill(model, layout, *surface_, *measurer_, [this] {
        ++pages_;
        // A page the device refused ends the run as a failure, not as more pages.
        if (surface_->failed() || (pagePrinted_ && !pagePrinted_(pages_))) {
            stopped_ = !surface_->failed();
            return false;
        }
        return true;
    });
    ++waybills_;
    if (surface_->failed()) {
        fail(driver_->isBuiltInPdf() ? PrintFailure::PdfNotWritten : PrintFailure::PrinterFailed);
    }
}

bool PrintRun::finish() {
    if (!open_) {
        return false;
    }
    if (failure_ != PrintFailure::None) {
        abandon();
        return false;
    }
    surface_->end();
    open_ = false;
    if (driver_->printer().printerState() == QPrinter::Error) {
        fail(driver_->isBuiltInPdf() ? PrintFailure::PdfNotWritten : PrintFailure::PrinterFailed);
        QFile::remove(partPath_);
        return false;
    }
    if (driver_->isBuiltInPdf()) {
        // Renaming over an older file of that name replaces it in one step.
        std::error_code error;
        std::filesystem::rename(QFile::encodeName(partPath_).toStdString(),
                                QFile::encodeName(pdfPath_).toStdString(), error);
        if (error) {
            QFile::remove(partPath_);
            fail(PrintFailure::PdfNotWritten);
            return false;
        }
    }
    return true;
}

void PrintRun::fail(PrintFailure why) {
    if (failure_ == PrintFailure::None) {
        failure_ = why;
    }
}

void PrintRun::abandon() {
    open_ = false;
    if (driver_ && driver_->exists()) {
        driver_->printer().abort();
    }
    if (surface_) {
        surface_->end();
    }
    if (!partPath_.isEmpty()) {
        QFile::remove(partPath_);
    }
}

} // namespace vr
