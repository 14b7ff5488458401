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
        const auto width =
            wholeNumber(text::leadingNumber(model.setting(Setting::PaperWidth)) * twipsPerMm);
        const auto height =
            wholeNumber(text::leadingNumber(model.setting(Setting::PaperHeight)) * twipsPerMm);
        if (width && height) {
            driver.setCustomPaper(*width, *height);
        }
    } else if (paper != leavePaperAlone) {
        if (const auto number = wholeNumber(paper)) {
            driver.setPaper(*number);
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

void PrintRun::printWaybill(const WaybillModel& model, const PrintLayout& layout) {
    if (!open_ || failure_ != PrintFailure::None) {
        return;
    }
    if (waybills_ > 0) {
        surface_->newPage();
    }
    printOneWaybill(model, layout, *surface_, *measurer_);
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
