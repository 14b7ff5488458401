#pragma once
#include "platform/qt/print_run.h"

#include <QString>

#include <memory>

class QTextStream;
class QWidget;

namespace vr {

class Dialogs;
class PrintJob;
class Shell;

// The progress of a print job as the user follows it, with the キャンセル that stops it.
class PrintProgress {
public:
    virtual ~PrintProgress() = default;
    // Shown before the first page, counting up to maximum.
    virtual void begin(const QString& label, int maximum) = 0;
    // Moves to value and lets the pending events through, the キャンセル click too; false once
    // the user has cancelled.
    virtual bool advance(int value) = 0;
    virtual void setLabel(const QString& label) = 0;
    virtual void end() = 0;
};

// The editor's progress box: modal over its window, titled with the caption.
std::unique_ptr<PrintProgress> progressBox(QWidget* window, const QString& caption);

// How the outcome of a print job reaches the user: the editor's message boxes, or the print
// tool's one-line reasons on stderr. The job says what happened; the voice words it.
class PrintJobVoice {
public:
    virtual ~PrintJobVoice() = default;
    // The job did not reach the paper (or, in parts, its last part did not).
    virtual void failed(const PrintJob& job) = 0;
    // The job reached the printer or the PDF file, wholly or, when cancelled, in part.
    virtual void printed(const PrintJob& job) = 0;
    // Cancelled before anything was handed over.
    virtual void cancelledEarly(const PrintJob& job) = 0;
};

// The editor's voice: message boxes titled with its caption; a PDF that was written is opened in
// the viewer.
class WindowVoice final : public PrintJobVoice {
public:
    WindowVoice(Dialogs& dialogs, Shell& shell, QString caption);
    void failed(const PrintJob& job) override;
    void printed(const PrintJob& job) override;
    void cancelledEarly(const PrintJob& job) override;

private:
    Dialogs& dialogs_;
    Shell& shell_;
    QString caption_;
};

// vrparcel-print's voice: a failure is one line on err, a stopped queue another. After a later
// part failed, a second line says how many went before it, and for a group (fromGoesOn) the
// --from that prints the rest.
class LineVoice final : public PrintJobVoice {
public:
    explicit LineVoice(QTextStream& err, bool fromGoesOn = false)
        : err_(err), fromGoesOn_(fromGoesOn) {}
    void failed(const PrintJob& job) override;
    void printed(const PrintJob& job) override;
    void cancelledEarly(const PrintJob&) override {}

private:
    QTextStream& err_;
    bool fromGoesOn_;
};

// One print job: the printer or the PDF file it goes to, the print set-up, the progress with its
// キャンセル, the end of the document and the outcome told in the caller's voice. The caller
// gives the pages, one waybill at a time.
//
// A job prints either one waybill with its copies (progress counted in pages) or a group of
// waybills (progress counted in members, by next() before each). A group on a real printer goes
// to the printer in parts, each a print job of its own named "<caption> <first>–<last> /
// <count>": the first part one member, so the printer starts at once, each later part twice the
// one before up to largestPart members. A fault then loses only the part in hand. Every part is
// a document of its own, with its own copy of the typeface's glyphs, and the print server works
// through the jobs one after another: a cap much below a thousand makes a long group reach the
// printer later as a whole. The pages, their order and their copies are the ones one job would
// give. On the built-in PDF printer the group is one document in one file, as a PDF of a group is
// read as one.
class PrintJob {
public:
    PrintJob(QString printerName, QString pdfPath);
    ~PrintJob();
    PrintJob(const PrintJob&) = delete;
    PrintJob& operator=(const PrintJob&) = delete;

    static constexpr int largestPart = 1024;

    // A group of count members printed from the (done + 1)-th of total: the progress and the
    // parts' names count over the whole group, so a resumed run goes on from "3 / 5".
    void setGroup(int done, int count, int total);

    // The progress the user follows; none by default. For one waybill it counts the pages, up
    // to pages; for a group the members, labelled first with firstLabel and then as next() says.
    void setPageProgress(std::unique_ptr<PrintProgress> progress, int pages);
    void setGroupProgress(std::unique_ptr<PrintProgress> progress, const QString& firstLabel);

    // The print set-up from the model (the copies box normalised); for a group the model whose
    // paper, printer and typeface hold for every member. False when the job cannot print: it is
    // then told in finish().
    bool start(WaybillModel& model);

    // Before the n-th member of the group (1 for the first), labelled so in the progress: true
    // when it is to be printed. A キャンセル stops the group here, or, in parts, once the part
    // in hand has been handed over; a failure stops it too.
    bool next(int n, const QString& label);

    // The waybill with its copies, after a new page unless it is the first of the document.
    void printWaybill(const WaybillModel& model, const PrintLayout& layout);
    // The calibration sheet as one page, as printWaybill prints a waybill.
    void printCalibrationSheet(const WaybillModel& model, const CalibrationSheet& sheet);

    // Ends the document (the last part) and tells the outcome in voice. True when everything
    // printed reached the printer or the PDF; a cancelled job that reached it is true as well.
    bool finish(PrintJobVoice& voice);

    // What the outcome is told from.
    PrintFailure failure() const;
    int writeError() const;
    const QString& queueReason() const;
    bool queueStopped() const { return queueStopped_; }
    const QString& printerName() const { return printerName_; }
    // The PDF the built-in PDF printer wrote into; empty for a real printer.
    const QString& pdfPath() const { return pdfPath_; }
    bool inParts() const { return inParts_; }
    bool cancelled() const { return cancelled_; }
    // "5 枚中 2 枚" or "5 件中 2 件を印刷しました。" for a cancelled job; empty otherwise.
    QString doneSentence() const;
    // Members printed (or pages, for one waybill) that reached the printer or the PDF.
    int handedOver() const { return handedOver_; }
    // Of the group's members given, how many are behind: printed or skipped, up to the first
    // that a resumed print begins with.
    int membersBehind() const { return membersBehind_; }
    int count() const { return count_; }
    // The members behind counted over the whole group, and the group's size.
    int behindInGroup() const { return done_ + membersBehind_; }
    int total() const { return total_; }
    int pagesPrinted() const;

private:
    bool beginPart();
    bool endPart();
    QString partName(int first, int last) const;

    QString printerName_;
    QString pdfPath_;
    WaybillModel* setUpModel_ = nullptr;
    QString caption_;
    std::unique_ptr<PrintRun> run_;
    std::shared_ptr<QtPrinterDriver> printer_; // set up by the first part, used by the later ones
    std::unique_ptr<PrintRun> failedRun_;      // kept for the reasons it failed with
    std::unique_ptr<PrintProgress> progress_;
    QString firstLabel_;
    int pages_ = 0;
    bool group_ = false;
    int done_ = 0; // members of the group before this job
    int count_ = 0;
    int total_ = 0;
    bool inParts_ = false;
    int partFirst_ = 1; // the first and last member (1-based, of this job) of the part in hand
    int partLast_ = 0;
    int partSize_ = 1;
    int printedInPart_ = 0;
    int printedPages_ = 0; // of the parts handed over
    int handedOver_ = 0;
    int membersBehind_ = 0;
    bool cancelRequested_ = false;
    bool cancelled_ = false;
    bool queueStopped_ = false;
    QString stoppedReason_;
    bool started_ = false;
};

// Why a print job did not reach the paper, as the editor tells it.
QString printFailureText(const PrintJob& job);

// A document that waits in the queue of a stopped printer.
QString queueStoppedText(const PrintJob& job);

// A job stopped by キャンセル: what was done (done, a sentence such as "5 枚中 2
// 枚を印刷しました。") and, for the built-in PDF printer, where the pages that were printed are.
QString cancelledText(const QString& done, const QString& pdf);

// "5 件中 2 件を印刷しました。": how far a cancelled group print came.
QString groupCancelledText(int printed, int total);

} // namespace vr
