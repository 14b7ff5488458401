/*
 * Runs one print job and reports how it ended. A job is either one document with a page progress,
 * or a group of waybills that a real printer may take in growing parts. The caller sets the group
 * and progress, then calls start, then next before each member, then printWaybill or
 * printCalibrationSheet for it, and finish at the end. Each PrintRun is one document handed to the
 * printer. A run that fails moves to failedRun_; every later call then does nothing, and the
 * failure accessors read from it. Voices turn the outcome into dialogs or stderr lines.
 */
#include "platform/qt/print_job.h"

#include "core/base/write_failure.h"
#include "core/model/waybill_model.h"
#include "platform/qt/printers.h"
#include "platform/widgets/dialogs.h"
#include "platform/widgets/shell.h"

#include <QCoreApplication>
#include <QDir>
#include <QPointer>
#include <QProgressDialog>
#include <QTextStream>
#include <QUrl>
#include <QWidget>

#include <algorithm>
#include <cstring>

namespace vr {

namespace {

const QString program = QStringLiteral("vrparcel-print");

// The modal progress dialog behind both kinds of progress. window_ is a QPointer, so a window
// destroyed meanwhile leaves a null parent instead of a dangling one.
class ProgressBox final : public PrintProgress {
public:
    ProgressBox(QWidget* window, QString caption) : window_(window), caption_(std::move(caption)) {}

    void begin(const QString& label, int maximum) override {
        box_ = std::make_unique<QProgressDialog>(label, Dialogs::cancelText(), 0, maximum,
                                                 window_.data());
        box_->setWindowTitle(caption_);
        box_->setWindowModality(Qt::WindowModal);
        // Shown at once. With auto-close and auto-reset off, reaching the maximum neither hides
        // nor resets the box; only end() does.
        box_->setMinimumDuration(0);
        box_->setAutoClose(false);
        box_->setAutoReset(false);
        box_->show();
    }

    bool advance(int value) override {
        // Before begin() there is no box, and advancing never counts as cancelled.
        if (!box_) {
            return true;
        }
        box_->setValue(value);
        // The box is modal: the pending events are handled here, the キャンセル click too, and
        // nothing else of the window can be used meanwhile.
        QCoreApplication::processEvents();
        return !box_->wasCanceled();
    }

    void setLabel(const QString& label) override {
        if (box_) {
            box_->setLabelText(label);
        }
    }

    void end() override {
        if (box_) {
            box_->setValue(box_->maximum());
            box_->hide();
            box_.reset();
        }
    }

private:
    QPointer<QWidget> window_;
    QString caption_;
    std::unique_ptr<QProgressDialog> box_;
};

// Why a write failed, in the user's words; nothing when the system gave no reason.
QString writeFailureText(int error) {
    // An error of zero means the system gave no reason.
    return error == 0 ? QString() : writeFailureReason(error);
}

// The server's reason in brackets, when it gave one.
QString inBrackets(const QString& reason) {
    // Full-width parentheses, to match the dialog texts they are set into.
    return reason.isEmpty() ? QString() : QStringLiteral("（%1）").arg(reason);
}

QString pageProgressText(int printed, int copies) {
    return QStringLiteral("印刷中 %1 / %2 枚").arg(printed).arg(copies);
}

// After a fault in a later part the earlier parts are already at the printer: said, so that the
// rest can be printed without printing them twice.
QString handedOverText(const PrintJob& job) {
    // The total comes first and the handed-over count second: 30 waybills with 8 handed over gives
    // "30 件中 8 件".
    return QStringLiteral("%1 件中 %2 件はプリンタに渡しました。")
        .arg(job.count())
        .arg(job.handedOver());
}

QString failureLine(const PrintJob& job) {
    const QString& printer = job.printerName();
    const QString file = QDir::toNativeSeparators(job.pdfPath());
    // The English line for stderr. PrinterFailed and None both fall through to the generic line at
    // the end.
    switch (job.failure()) {
    case PrintFailure::NoPrinter:
        return printer.isEmpty()
                   ? QStringLiteral("no printer is installed or chosen")
                   : QStringLiteral("no printer named \"%1\" is installed").arg(printer);
    case PrintFailure::PdfNotWritten:
        if (job.writeError() != 0) {
            return QStringLiteral("could not write the PDF file %1: %2")
                .arg(file, QString::fromLocal8Bit(std::strerror(job.writeError())));
        }
        return QStringLiteral("could not write the PDF file %1").arg(file);
    case PrintFailure::PdfNotAFile:
        return QStringLiteral("could not write the PDF file %1: it exists and is not a regular "
                              "file, so it is left as it is")
            .arg(file);
    case PrintFailure::QueueRejects:
        // The queue's reason is added in parentheses only when there is one.
        return QStringLiteral("printer \"%1\" does not accept jobs%2; nothing was printed")
            .arg(printer, job.queueReason().isEmpty()
                              ? QString()
                              : QStringLiteral(" (%1)").arg(job.queueReason()));
    case PrintFailure::PrinterFailed:
    case PrintFailure::None:
        break;
    }
    return QStringLiteral("printer \"%1\" could not print the document").arg(printer);
}

} // namespace

std::unique_ptr<PrintProgress> progressBox(QWidget* window, const QString& caption) {
    return std::make_unique<ProgressBox>(window, caption);
}

// ---------------------------------------------------------------------------------------------
// The texts

QString printFailureText(const PrintJob& job) {
    const QString& name = job.printerName();
    const QString pdf = QDir::toNativeSeparators(job.pdfPath());
    switch (job.failure()) {
    case PrintFailure::NoPrinter:
        // An empty name means no printer was chosen at all; otherwise the named one is missing.
        if (name.isEmpty()) {
            return QStringLiteral("プリンタが選択されていません。\r\n"
                                  "[設定]でプリンタを選択して下さい。");
        }
        return QStringLiteral("プリンタ「%1」が見つかりません。\r\n"
                              "[設定]でプリンタを選択し直して下さい。")
            .arg(name);
    case PrintFailure::PdfNotWritten:
        // With no system reason, writeFailureText is empty and inBrackets adds nothing.
        return QStringLiteral("PDFファイルを書き込めませんでした%1。\r\n%2")
            .arg(inBrackets(writeFailureText(job.writeError())), pdf);
    case PrintFailure::PdfNotAFile:
        // A pipe or a device of that name: never replaced by the PDF.
        return QStringLiteral("PDFファイルを書き込めませんでした"
                              "（同じ名前の特殊なファイルがあります）。\r\n%1")
            .arg(pdf);
    case PrintFailure::QueueRejects:
        return QStringLiteral("プリンタ「%1」は印刷を受け付けていません%2。\r\n"
                              "何も印刷されませんでした。")
            .arg(name, inBrackets(job.queueReason()));
    case PrintFailure::PrinterFailed:
    case PrintFailure::None:
        break;
    }
    return QStringLiteral("プリンタ「%1」で印刷できませんでした。\r\n"
                          "プリンタの電源、接続、用紙を確かめて下さい。")
        .arg(name);
}

QString queueStoppedText(const PrintJob& job) {
    return QStringLiteral("プリンタ「%1」は停止しています%2。\r\n"
                          "印刷は待ち行列に入りました。プリンタが再開されると印刷されます。")
        .arg(job.printerName(), inBrackets(job.queueReason()));
}

QString cancelledText(const QString& done, const QString& pdf) {
    QString text = QStringLiteral("印刷を中止しました。\r\n%1").arg(done);
    // With no PDF only the done sentence follows; with one, its path is added, since the pages
    // printed before the cancel are there.
    if (!pdf.isEmpty()) {
        text += QStringLiteral("\r\n印刷した分はPDFファイルにあります。\r\n%1")
                    .arg(QDir::toNativeSeparators(pdf));
    }
    return text;
}

QString groupCancelledText(int printed, int total) {
    // The total comes first: groupCancelledText(8, 30) gives "30 件中 8 件".
    return QStringLiteral("%1 件中 %2 件を印刷しました。").arg(total).arg(printed);
}

// ---------------------------------------------------------------------------------------------
// The voices

WindowVoice::WindowVoice(Dialogs& dialogs, Shell& shell, QString caption)
    : dialogs_(dialogs), shell_(shell), caption_(std::move(caption)) {}

void WindowVoice::failed(const PrintJob& job) {
    QString text = printFailureText(job);
    // Only a job run in parts can already have handed some waybills over before failing.
    if (job.inParts() && job.handedOver() > 0) {
        text += QStringLiteral("\r\n") + handedOverText(job);
    }
    dialogs_.message(caption_, text, Dialogs::Icon::Warning, Dialogs::Buttons::Ok);
}

void WindowVoice::printed(const PrintJob& job) {
    const QString& pdf = job.pdfPath();
    // A cancel takes the place of the PDF notice. A stopped queue is still reported after it, and
    // a PDF is opened even after a cancel.
    if (job.cancelled()) {
        dialogs_.message(caption_, cancelledText(job.doneSentence(), pdf),
                         Dialogs::Icon::Information, Dialogs::Buttons::Ok);
    } else if (!pdf.isEmpty()) {
        dialogs_.message(
            caption_,
            QStringLiteral("PDFファイルに印刷しました。\r\n%1").arg(QDir::toNativeSeparators(pdf)),
            Dialogs::Icon::Information, Dialogs::Buttons::Ok);
    }
    if (job.queueStopped()) {
        dialogs_.message(caption_, queueStoppedText(job), Dialogs::Icon::Warning,
                         Dialogs::Buttons::Ok);
    }
    if (!pdf.isEmpty()) {
        shell_.openUrl(QUrl::fromLocalFile(pdf));
    }
}

void WindowVoice::cancelledEarly(const PrintJob& job) {
    dialogs_.message(caption_, cancelledText(job.doneSentence(), QString()),
                     Dialogs::Icon::Information, Dialogs::Buttons::Ok);
}

void LineVoice::failed(const PrintJob& job) {
    err_ << program << ": " << failureLine(job) << '\n';
    if (job.inParts() && job.handedOver() > 0) {
        // With behindInGroup 40 of 100, this prints "waybills 1 to 40 of 100" and then "--from 41
        // prints the rest".
        err_ << program << ": waybills 1 to " << job.behindInGroup() << " of " << job.total()
             << " went to the printer before that; ";
        if (fromGoesOn_) {
            // The number --from takes to go on after them.
            err_ << "--from " << job.behindInGroup() + 1 << " prints the rest\n";
        } else {
            err_ << "the rest were not printed\n";
        }
    }
    err_.flush();
}

void LineVoice::printed(const PrintJob& job) {
    if (job.queueStopped()) {
        // Taken, not printed yet: it prints when the printer is started again.
        err_ << program << ": printer \"" << job.printerName() << "\" is stopped"
             << (job.queueReason().isEmpty() ? QString()
                                             : QStringLiteral(" (%1)").arg(job.queueReason()))
             << "; the document waits in its queue until the printer is started again\n";
        err_.flush();
    }
}

// ---------------------------------------------------------------------------------------------
// The job

PrintJob::PrintJob(QString printerName, QString pdfPath)
    : printerName_(std::move(printerName)), pdfPath_(std::move(pdfPath)) {}

// Closes any progress box still up when the job is dropped without finish().
PrintJob::~PrintJob() {
    if (progress_) {
        progress_->end();
    }
}

// done is the number of members of the whole before this job, count the members in this job, and
// total those of the whole. done offsets part names and progress values.
void PrintJob::setGroup(int done, int count, int total) {
    group_ = true;
    done_ = done;
    count_ = count;
    total_ = total;
}

void PrintJob::setPageProgress(std::unique_ptr<PrintProgress> progress, int pages) {
    progress_ = std::move(progress);
    pages_ = pages;
}

void PrintJob::setGroupProgress(std::unique_ptr<PrintProgress> progress,
                                const QString& firstLabel) {
    progress_ = std::move(progress);
    firstLabel_ = firstLabel;
}

QString PrintJob::partName(int first, int last) const {
    // With caption "X", done 20, first 1, last 4 and total 100, this gives "X 21–24 / 100".
    return QStringLiteral("%1 %2–%3 / %4")
        .arg(caption_)
        .arg(done_ + first)
        .arg(done_ + last)
        .arg(total_);
}

bool PrintJob::start(WaybillModel& model) {
    setUpModel_ = &model;
    caption_ = model.kind().caption;
    // A real printer starts on the first part while the rest is still being drawn; the built-in
    // PDF printer writes one file, which is only of use whole.
    inParts_ = group_ && printerName_ != builtInPdfPrinterName() && count_ > 0;
    partFirst_ = 1;
    partLast_ = std::min(partSize_, count_);
    // The first part is set up at once, so a missing printer or a rejecting queue is known before
    // any progress shows.
    if (!beginPart()) {
        return false;
    }
    started_ = true;
    if (!progress_) {
        return true;
    }
    if (group_) {
        progress_->begin(firstLabel_, total_);
    } else {
        progress_->begin(pageProgressText(0, pages_), pages_);
        // The callback updates the label and bar for each printed page. It gives the run the
        // advance() result, which turns false once the box is cancelled.
        PrintProgress* progress = progress_.get();
        const int pages = pages_;
        run_->setPagePrinted([progress, pages](int printed) {
            progress->setLabel(pageProgressText(printed, pages));
            return progress->advance(printed);
        });
    }
    return true;
}

bool PrintJob::beginPart() {
    // Once the first part has set up a printer, later parts reuse printer_ rather than setting one
    // up again. printer_ is only stored when printing in parts.
    run_ = printer_ ? std::make_unique<PrintRun>(printer_, printerName_)
                    : std::make_unique<PrintRun>(printerName_, pdfPath_);
    // Each part gets its own name, showing its member range in the printer's queue.
    if (inParts_) {
        run_->setDocumentName(partName(partFirst_, partLast_));
    }
    if (!run_->setUp(*setUpModel_)) {
        // The failed run is kept so that failure(), writeError() and queueReason() can report it.
        failedRun_ = std::move(run_);
        return false;
    }
    if (inParts_) {
        printer_ = run_->printer();
    }
    return true;
}

bool PrintJob::endPart() {
    if (!run_) {
        return true;
    }
    if (printedInPart_ == 0) {
        // Every member of the part unreadable: no empty job.
        run_.reset();
        return true;
    }
    if (!run_->finish()) {
        failedRun_ = std::move(run_);
        return false;
    }
    // Only members of parts the printer accepted count as handed over.
    handedOver_ += printedInPart_;
    printedInPart_ = 0;
    // The run is dropped just below, so a stopped queue is remembered on the job across parts.
    if (run_->queueStopped()) {
        queueStopped_ = true;
        stoppedReason_ = run_->queueReason();
    }
    run_.reset();
    return true;
}

bool PrintJob::next(int n, const QString& label) {
    if (!started_ || failedRun_) {
        return false;
    }
    // The value counts the members of the whole done before n: done 20 and n 5 give 24. In parts,
    // a cancel is only acted on at the next part boundary, so the part in hand is finished first.
    if (progress_ && !progress_->advance(done_ + n - 1)) {
        cancelRequested_ = true;
    }
    if (inParts_) {
        if (n > partLast_) {
            // The part in hand is complete: it goes to the printer now.
            if (!endPart()) {
                return false;
            }
            // Members before n are all in finished parts, which tells the voices where to resume.
            membersBehind_ = n - 1;
            if (cancelRequested_) {
                cancelled_ = true;
                return false;
            }
            // Each part is twice the last, up to largestPart: after 4 comes 8. partLast_ is
            // clipped to count_, so n 13 with size 16 and count 20 ends at 20.
            partSize_ = std::min(partSize_ * 2, largestPart);
            partFirst_ = n;
            partLast_ = std::min(n + partSize_ - 1, count_);
        }
    } else if (cancelRequested_) {
        membersBehind_ = n - 1;
        cancelled_ = true;
        return false;
    }
    // A run that failed partway stops the caller's loop.
    if (run_ && run_->failure() != PrintFailure::None) {
        return false;
    }
    if (progress_) {
        progress_->setLabel(label);
    }
    return true;
}

void PrintJob::printWaybill(const WaybillModel& model, const PrintLayout& layout) {
    if (!started_ || failedRun_) {
        return;
    }
    // A later part is set up when its first page is due, so a part of unreadable members makes
    // no job.
    if (!run_ && !beginPart()) {
        return;
    }
    run_->printWaybill(model, layout);
    ++printedInPart_;
}

void PrintJob::printCalibrationSheet(const WaybillModel& model, const CalibrationSheet& sheet) {
    if (!started_ || failedRun_ || (!run_ && !beginPart())) {
        return;
    }
    // A calibration sheet needs a run like a waybill does, so it sets up a due part the same way.
    run_->printCalibrationSheet(model, sheet);
    ++printedInPart_;
}

bool PrintJob::finish(PrintJobVoice& voice) {
    if (progress_) {
        progress_->end();
        progress_.reset();
    }
    if (!started_ || failedRun_) {
        voice.failed(*this);
        return false;
    }
    // A group with nothing printed and nothing handed over sends no document.
    if (group_ && printedInPart_ == 0 && handedOver_ == 0) {
        // Nothing printed (cancelled at once, or every member unreadable): no empty document.
        run_.reset();
        if (cancelled_) {
            voice.cancelledEarly(*this);
        }
        return true;
    }
    if (!group_) {
        // For a single document, pages printed and the cancel come from the run itself, because
        // next() is not used there.
        printedPages_ = run_->pagesPrinted();
        cancelled_ = run_->stopped();
    }
    // Hands over the last part, or the whole single document.
    if (!endPart()) {
        voice.failed(*this);
        return false;
    }
    if (!group_) {
        // For a single document the handed-over count is in pages, not waybills.
        handedOver_ = printedPages_;
    }
    voice.printed(*this);
    return true;
}

PrintFailure PrintJob::failure() const {
    // A failed run takes precedence over the one in hand.
    if (failedRun_) {
        return failedRun_->failure();
    }
    return run_ ? run_->failure() : PrintFailure::None;
}

int PrintJob::writeError() const {
    if (failedRun_) {
        return failedRun_->writeError();
    }
    return run_ ? run_->writeError() : 0;
}

const QString& PrintJob::queueReason() const {
    if (failedRun_) {
        return failedRun_->queueReason();
    }
    // Without a failed run, this is the reason recorded when a part found its queue stopped.
    return stoppedReason_;
}

QString PrintJob::doneSentence() const {
    if (!cancelled_) {
        return {};
    }
    if (!group_) {
        // 10 pages with 3 printed gives "10 枚中 3 枚を印刷しました。".
        return QStringLiteral("%1 枚中 %2 枚を印刷しました。").arg(pages_).arg(printedPages_);
    }
    return groupCancelledText(handedOver_, count_);
}

} // namespace vr
