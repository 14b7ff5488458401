#include "platform/qt/print_run.h"

#include "core/model/waybill_model.h"
#include "core/print/calibration_sheet.h"
#include "core/print/paper_check.h"
#include "core/print/print_engine.h"
#include "core/text/numbers.h"
#include "core/text/width.h"
#include "platform/qt/painter_surface.h"
#include "platform/qt/print_queue.h"
#include "platform/qt/printer_driver.h"
#include "platform/qt/qt_text_measurer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPdfWriter>
#include <QPrinter>
#include <QRandomGenerator>

#include <cerrno>
#include <climits>
#include <cmath>
#include <filesystem>
#include <optional>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

namespace vr {

// The PDF as it is written: a file that remembers the system's reason for the first write that
// failed. Qt's PDF writer goes on writing after a failed write and never says so, which on a full
// disk gave a cut file that looked printed.
class PdfOutputFile : public QFile {
public:
    int writeError() const { return writeError_; }
    void noteError(int error) {
        if (writeError_ == 0) {
            writeError_ = error != 0 ? error : EIO;
        }
    }

protected:
    qint64 writeData(const char* data, qint64 length) override {
        errno = 0;
        const qint64 written = QFile::writeData(data, length);
        if (written != length) {
            noteError(errno);
        }
        return written;
    }

private:
    int writeError_ = 0;
};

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

PrintRun::PrintRun(std::shared_ptr<QtPrinterDriver> printer, const QString& printerName)
    : printerName_(printerName), driver_(std::move(printer)) {}

PrintRun::~PrintRun() {
    if (open_) {
        abandon();
    }
}

bool PrintRun::setUp(WaybillModel& model) {
    if (!driver_) {
        driver_ = std::make_shared<QtPrinterDriver>(printerName_);
    }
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
        // Renaming over a pipe or a device would replace it with a file (a folder cannot be
        // renamed over, which fails the run at its end).
        std::error_code error;
        const auto status =
            std::filesystem::symlink_status(QFile::encodeName(pdfPath_).toStdString(), error);
        if (!error && std::filesystem::exists(status) &&
            !std::filesystem::is_regular_file(status) && !std::filesystem::is_symlink(status) &&
            !std::filesystem::is_directory(status)) {
            fail(PrintFailure::PdfNotAFile);
            return false;
        }
    } else {
        const QueueState queue = printerQueueState(printerName_);
        if (!queue.acceptsJobs) {
            queueReason_ = queue.reason;
            fail(PrintFailure::QueueRejects);
            return false;
        }
        jobBefore_ = newestOwnJob(printerName_);
    }
    printer.setDocName(documentName_.isEmpty() ? model.kind().caption : documentName_);
    const QString typeface = applyPrintSetup(model, *driver_);
    if (driver_->isBuiltInPdf() && !openPdf(printer)) {
        fail(PrintFailure::PdfNotWritten);
        return false;
    }
    measurer_ = std::make_unique<QtTextMeasurer>(typeface, device());
    surface_ = std::make_unique<PainterSurface>(device(), typeface);
    open_ = true;
    return true;
}

bool PrintRun::openPdf(const QPrinter& printer) {
    partPath_ = partPathFor(pdfPath_);
    // A new file of its own, private as the addresses on it are, never through a link.
    const int fd = ::open(QFile::encodeName(partPath_).constData(),
                          O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        writeError_ = errno;
        partPath_.clear();
        return false;
    }
    pdfFile_ = std::make_unique<PdfOutputFile>();
    if (!pdfFile_->open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        QFile::remove(partPath_);
        partPath_.clear();
        writeError_ = EIO;
        return false;
    }
    // The page, the resolution and the title as the print set-up gave them to the printer, so
    // the document is what the built-in PDF printer would have written itself.
    pdfWriter_ = std::make_unique<QPdfWriter>(pdfFile_.get());
    pdfWriter_->setResolution(printer.resolution());
    pdfWriter_->setPageLayout(printer.pageLayout());
    pdfWriter_->setTitle(printer.docName());
    pdfWriter_->setCreator(printer.creator());
    return true;
}

// Everything written reaches the disk, or the reason why not.
bool PrintRun::closePdf() {
    if (!pdfFile_->flush()) {
        pdfFile_->noteError(errno);
    }
    if (pdfFile_->writeError() == 0 && ::fsync(pdfFile_->handle()) != 0) {
        pdfFile_->noteError(errno);
    }
    pdfFile_->close();
    writeError_ = pdfFile_->writeError();
    return writeError_ == 0;
}

QPaintDevice& PrintRun::device() {
    if (pdfWriter_) {
        return *pdfWriter_;
    }
    return driver_->printer();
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
    measurer_ = std::make_unique<QtTextMeasurer>(typeface, device());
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
    // A write that failed ends the run at once: the rest of a long group would be lost anyway.
    if (surface_->failed() || (pdfFile_ && pdfFile_->writeError() != 0)) {
        if (pdfFile_) {
            writeError_ = pdfFile_->writeError();
        }
        fail(driver_->isBuiltInPdf() ? PrintFailure::PdfNotWritten : PrintFailure::PrinterFailed);
    }
}

void PrintRun::printCalibrationSheet(const WaybillModel& model, const CalibrationSheet& sheet) {
    if (!open_ || stopped_ || failure_ != PrintFailure::None) {
        return;
    }
    if (waybills_ > 0) {
        surface_->newPage();
    }
    const QString typeface = typefaceName(model.typeface());
    surface_->setTypeface(typeface);
    measurer_ = std::make_unique<QtTextMeasurer>(typeface, device());
    vr::printCalibrationSheet(sheet, offsetsInForce(model), *surface_, *measurer_);
    ++pages_;
    ++waybills_;
    if (surface_->failed() || (pdfFile_ && pdfFile_->writeError() != 0)) {
        if (pdfFile_) {
            writeError_ = pdfFile_->writeError();
        }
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
    if (driver_->isBuiltInPdf()) {
        if (surface_->failed() || !closePdf()) {
            QFile::remove(partPath_);
            fail(PrintFailure::PdfNotWritten);
            return false;
        }
    } else if (driver_->printer().printerState() == QPrinter::Error) {
        fail(PrintFailure::PrinterFailed);
        return false;
    } else {
        // Qt hands the document to the server without looking at the answer. No new job and a
        // queue that now rejects is a document the server did not take; a job finished and
        // already forgotten (a server that keeps no history) is not told apart from one that was
        // taken, so nothing is claimed unless the queue says so.
        const QueueState queue = printerQueueState(printerName_);
        if (!queue.acceptsJobs && newestOwnJob(printerName_) <= jobBefore_) {
            queueReason_ = queue.reason;
            fail(PrintFailure::QueueRejects);
            return false;
        }
        if (queue.stopped) {
            queueStopped_ = true;
            queueReason_ = queue.reason;
        }
    }
    if (driver_->isBuiltInPdf()) {
        // Renaming over an older file of that name replaces it in one step.
        std::error_code error;
        std::filesystem::rename(QFile::encodeName(partPath_).toStdString(),
                                QFile::encodeName(pdfPath_).toStdString(), error);
        if (error) {
            QFile::remove(partPath_);
            writeError_ = error.value();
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
    if (driver_ && driver_->exists() && !pdfWriter_) {
        driver_->printer().abort();
    }
    if (surface_) {
        surface_->end();
    }
    if (pdfFile_) {
        pdfFile_->close();
    }
    if (!partPath_.isEmpty()) {
        QFile::remove(partPath_);
    }
}

} // namespace vr
