#pragma once
#include <QString>

#include <functional>
#include <memory>

class QPaintDevice;
class QPdfWriter;
class QPrinter;

namespace vr {

class PainterSurface;
class PdfOutputFile;
class QtPrinterDriver;
class QtTextMeasurer;
class WaybillModel;
struct CalibrationSheet;
struct PrintLayout;

// Twips per millimetre: the paper boxes' millimetres reach the printer as whole twips.
inline constexpr double twipsPerMm = 56.6928714;

// The first step of the print set-up: the copies box in half-width characters (a full-width ３
// becomes 3), and "1" when it then reads below one.
void normaliseCopies(WaybillModel& model);

// The print set-up: the copies box as above; the paper by the paper size number (0 leaves the
// printer's paper alone, 256 is the width and height in millimetres, any other number is one of
// the driver's papers); the driver prints one copy, because the copies are pages of their own.
// A step the printer refuses is left out and the next one runs. Returns the typeface the waybill
// is printed in.
QString applyPrintSetup(WaybillModel& model, QtPrinterDriver& driver);

// Why a print run did not reach the paper.
enum class PrintFailure {
    None,
    NoPrinter,     // no installed printer has that name
    PrinterFailed, // the printer would not start the document, or failed on the way
    PdfNotWritten, // the PDF file could not be written where it was asked for
    PdfNotAFile,   // something that is not a file (a pipe, a device) has the PDF's name
    QueueRejects,  // the print server does not accept jobs for this printer: no job was made
};

// A print run on one printer of the printer list: the print set-up, then one or more waybills
// with a new page between them, then the end of the document. For the built-in PDF printer the
// document is written to pdfPath, and only a complete document ever takes that name: it is
// written beside it first and renamed at the end.
//
// A run that fails, or that is destroyed before finish(), is abandoned: nothing half-written is
// left as the PDF, and the printer is asked to drop the job (Qt's CUPS printing cannot drop a job
// it has begun; it has no way to fail part-way either). Any write of the PDF that fails (a full
// disk) fails the run, and a file already at that path stays as it was. A path held by something
// that is not a file is never replaced.
//
// A printer whose queue does not accept jobs fails the run before anything is printed; one that
// takes the job but is stopped prints, and queueStopped() says the job waits.
class PrintRun {
public:
    PrintRun(const QString& printerName, const QString& pdfPath = QString());
    // A run on a printer an earlier run of the same job has set up already: the parts of a
    // group go to one printer, which the print server is not asked about again for each part.
    PrintRun(std::shared_ptr<QtPrinterDriver> printer, const QString& printerName);
    ~PrintRun();
    PrintRun(const PrintRun&) = delete;
    PrintRun& operator=(const PrintRun&) = delete;

    // The print set-up from the model, which it changes as the set-up does (the copies box).
    // False when the run cannot print; failure() says why.
    bool setUp(WaybillModel& model);

    // The name the print server lists the job under; the kind's caption unless given before
    // setUp().
    void setDocumentName(const QString& name) { documentName_ = name; }

    // Told after every printed page with the pages printed so far in the run. Answering false
    // stops the run after that page: nothing more is printed, and finish() ends the document
    // with the pages done, as a whole document.
    using PagePrinted = std::function<bool(int pagesPrinted)>;
    void setPagePrinted(PagePrinted pagePrinted);

    // Prints the waybill as many times as its copies box says, after a new page unless it is the
    // first waybill of the run, in the waybill's own typeface and offsets (the paper and the
    // printer are the run's). Measures with the printer's own font metrics.
    void printWaybill(const WaybillModel& model, const PrintLayout& layout);

    // Prints the calibration sheet as one page of the run, as printWaybill prints a waybill: in
    // the model's typeface and at its offsets, measured with the printer's own font metrics.
    void printCalibrationSheet(const WaybillModel& model, const CalibrationSheet& sheet);

    // Ends the document and hands it to the printer (or gives the PDF its name). False when the
    // run failed at any point; the document is then abandoned. A stopped run is not a failure.
    bool finish();

    PrintFailure failure() const { return failure_; }
    // The system's error number of the PDF write that failed; 0 when there was none or it is
    // unknown.
    int writeError() const { return writeError_; }
    // The print server's reason for QueueRejects, or for a stopped queue.
    const QString& queueReason() const { return queueReason_; }
    // The printed document waits in the queue of a stopped printer.
    bool queueStopped() const { return queueStopped_; }
    const QString& printerName() const { return printerName_; }
    const QString& pdfPath() const { return pdfPath_; }
    int waybillsPrinted() const { return waybills_; }
    int pagesPrinted() const { return pages_; }
    // The page callback asked to stop.
    bool stopped() const { return stopped_; }
    // The printer the run was set up on, for the next run of the same job.
    std::shared_ptr<QtPrinterDriver> printer() const { return driver_; }

private:
    void fail(PrintFailure why);
    void abandon();
    bool openPdf(const QPrinter& printer);
    bool closePdf();
    QPaintDevice& device();

    QString printerName_;
    QString pdfPath_;
    QString partPath_; // the PDF while it is being written
    QString documentName_;
    std::shared_ptr<QtPrinterDriver> driver_;
    std::unique_ptr<PdfOutputFile> pdfFile_;
    std::unique_ptr<QPdfWriter> pdfWriter_;
    std::unique_ptr<QtTextMeasurer> measurer_;
    std::unique_ptr<PainterSurface> surface_;
    PagePrinted pagePrinted_;
    PrintFailure failure_ = PrintFailure::None;
    int writeError_ = 0;
    QString queueReason_;
    bool queueStopped_ = false;
    int jobBefore_ = 0; // this user's newest job on the printer before the run
    int waybills_ = 0;
    int pages_ = 0;
    bool stopped_ = false;
    bool open_ = false;
};

} // namespace vr
