#include "core/ui/print_commands.h"

#include "core/model/waybill_model.h"
#include "core/print/print_engine.h"
#include "core/print/print_layout.h"
#include "core/ui/editor_context.h"
#include "core/ui/print_preview.h"
#include "platform/base/write_failure.h"
#include "platform/qt/print_check.h"
#include "platform/qt/print_run.h"
#include "platform/qt/printer_driver.h"
#include "platform/qt/printers.h"
#include "platform/widgets/dialogs.h"
#include "platform/widgets/shell.h"

#include <QDir>
#include <QFileInfo>

#include <QProgressDialog>
#include <QScopedValueRollback>
#include <QStandardPaths>
#include <QUrl>
#include <QWidget>

namespace vr {

namespace {

// Why a write failed, in the user's words; nothing when the system gave no reason.
QString writeFailureText(int error) {
    return error == 0 ? QString() : writeFailureReason(error);
}

// The server's reason in brackets, when it gave one.
QString inBrackets(const QString& reason) {
    return reason.isEmpty() ? QString() : QStringLiteral("（%1）").arg(reason);
}

QString failureText(const PrintRun& run) {
    const QString name = run.printerName();
    const QString pdf = QDir::toNativeSeparators(run.pdfPath());
    switch (run.failure()) {
    case PrintFailure::NoPrinter:
        if (name.isEmpty()) {
            return QStringLiteral("プリンタが選択されていません。\r\n"
                                  "[設定]でプリンタを選択して下さい。");
        }
        return QStringLiteral("プリンタ「%1」が見つかりません。\r\n"
                              "[設定]でプリンタを選択し直して下さい。")
            .arg(name);
    case PrintFailure::PdfNotWritten:
        return QStringLiteral("PDFファイルを書き込めませんでした%1。\r\n%2")
            .arg(inBrackets(writeFailureText(run.writeError())), pdf);
    case PrintFailure::PdfNotAFile:
        // A pipe or a device of that name: never replaced by the PDF.
        return QStringLiteral("PDFファイルを書き込めませんでした"
                              "（同じ名前の特殊なファイルがあります）。\r\n%1")
            .arg(pdf);
    case PrintFailure::QueueRejects:
        return QStringLiteral("プリンタ「%1」は印刷を受け付けていません%2。\r\n"
                              "何も印刷されませんでした。")
            .arg(name, inBrackets(run.queueReason()));
    case PrintFailure::PrinterFailed:
    case PrintFailure::None:
        break;
    }
    return QStringLiteral("プリンタ「%1」で印刷できませんでした。\r\n"
                          "プリンタの電源、接続、用紙を確かめて下さい。")
        .arg(name);
}

QString progressText(int printed, int copies) {
    return QStringLiteral("印刷中 %1 / %2 枚").arg(printed).arg(copies);
}

} // namespace

QString printFailureText(const PrintRun& run) {
    return failureText(run);
}

QString queueStoppedText(const PrintRun& run) {
    return QStringLiteral("プリンタ「%1」は停止しています%2。\r\n"
                          "印刷は待ち行列に入りました。プリンタが再開されると印刷されます。")
        .arg(run.printerName(), inBrackets(run.queueReason()));
}

QString cancelledText(const QString& done, const QString& pdf) {
    QString text = QStringLiteral("印刷を中止しました。\r\n%1").arg(done);
    if (!pdf.isEmpty()) {
        text += QStringLiteral("\r\n印刷した分はPDFファイルにあります。\r\n%1")
                    .arg(QDir::toNativeSeparators(pdf));
    }
    return text;
}

void tellPrinted(const PrintRun& run, Dialogs& dialogs, Shell& shell, const QString& caption,
                 const QString& cancelled) {
    const QString& pdf = run.pdfPath();
    if (!cancelled.isEmpty()) {
        dialogs.message(caption, cancelledText(cancelled, pdf), Dialogs::Icon::Information,
                        Dialogs::Buttons::Ok);
    } else if (!pdf.isEmpty()) {
        dialogs.message(
            caption,
            QStringLiteral("PDFファイルに印刷しました。\r\n%1").arg(QDir::toNativeSeparators(pdf)),
            Dialogs::Icon::Information, Dialogs::Buttons::Ok);
    }
    if (run.queueStopped()) {
        dialogs.message(caption, queueStoppedText(run), Dialogs::Icon::Warning,
                        Dialogs::Buttons::Ok);
    }
    if (!pdf.isEmpty()) {
        shell.openUrl(QUrl::fromLocalFile(pdf));
    }
}

QString defaultPdfFolder() {
    for (const auto location : {QStandardPaths::DesktopLocation, QStandardPaths::DocumentsLocation,
                                QStandardPaths::HomeLocation}) {
        const QString folder = QStandardPaths::writableLocation(location);
        if (!folder.isEmpty() && QFileInfo(folder).isDir()) {
            return folder;
        }
    }
    return QDir::homePath();
}

QString newPdfPath(const QString& folder, const QDateTime& now) {
    const QString stem = QDir(folder).filePath(QStringLiteral("送り状_") +
                                               now.toString(QStringLiteral("yyyyMMdd_HHmmss")));
    QString path = stem + QStringLiteral(".pdf");
    for (int n = 2; QFileInfo::exists(path); ++n) {
        path = stem + QStringLiteral("_%1.pdf").arg(n);
    }
    return path;
}

PrintCommands::PrintCommands(const EditorContext& context, QObject* parent)
    : QObject(parent), model_(context.model), dialogs_(context.dialogs), shell_(context.shell),
      caption_(context.caption()), pdfFolder_(context.pdfFolder),
      clock_([] { return QDateTime::currentDateTime(); }) {}

PrintCommands::~PrintCommands() = default;

void PrintCommands::setProgressBar(QWidget* bar, QWidget* fill) {
    bar_ = bar;
    fill_ = fill;
}

void PrintCommands::setDriverFactory(DriverFactory factory) {
    driverFactory_ = std::move(factory);
}

void PrintCommands::setClock(std::function<QDateTime()> clock) {
    clock_ = std::move(clock);
}

std::unique_ptr<PrinterDriver> PrintCommands::driverFor(const QString& printerName) const {
    if (driverFactory_) {
        return driverFactory_(printerName);
    }
    return std::make_unique<QtPrinterDriver>(printerName);
}

bool PrintCommands::copiesConfirmed(int copies) {
    if (copies <= askAboveCopies) {
        return true;
    }
    // A slip in the copies box ("1234567" and Enter) would otherwise run for days.
    return dialogs_.message(
               caption_, QStringLiteral("印刷枚数が %1 枚です。印刷しますか？").arg(copies),
               Dialogs::Icon::Question, Dialogs::Buttons::YesNoDefaultNo) == Dialogs::Answer::Yes;
}

void PrintCommands::printWaybill() {
    const PrintLayout* layout = model_.kind().printLayout;
    // The progress bar lets events through; a second print started meanwhile (a remote key)
    // waits for none and is dropped.
    if (!layout || printing_) {
        return;
    }
    const QScopedValueRollback<bool> printing(printing_, true);
    normaliseCopies(model_);
    const int copies = copiesToPrint(model_.setting(Setting::Copies));
    if (!copiesConfirmed(copies)) {
        return;
    }
    const QString printer = model_.setting(Setting::Printer);
    if (preCheck_) {
        const PrinterPreCheck check(model_, printer);
        const QList<PrintWarning> warnings = check.check(model_, *layout);
        // On a missing printer the print tells that, not where text would fall on a stand-in.
        if (!check.onStandIn() && losesText(warnings)) {
            dialogs_.message(caption_, lostTextMessage(warnings), Dialogs::Icon::Warning,
                             Dialogs::Buttons::Ok);
        }
    }
    const QString pdf =
        printer == builtInPdfPrinterName() ? newPdfPath(pdfFolder_, clock_()) : QString();

    PrintRun run(printer, pdf);
    std::unique_ptr<QProgressDialog> progress;
    if (copies > fewPages) {
        progress = std::make_unique<QProgressDialog>(progressText(0, copies), Dialogs::cancelText(),
                                                     0, copies, qobject_cast<QWidget*>(parent()));
        progress->setWindowTitle(caption_);
        progress->setWindowModality(Qt::WindowModal);
        progress->setMinimumDuration(0);
        progress->setAutoClose(false);
        progress->setAutoReset(false);
        progress->show();
        QProgressDialog* bar = progress.get();
        run.setPagePrinted([bar, copies](int pages) {
            bar->setLabelText(progressText(pages, copies));
            // A modal progress dialog handles the pending events here, the キャンセル click too.
            bar->setValue(pages);
            return !bar->wasCanceled();
        });
    }
    if (run.setUp(model_)) {
        run.printWaybill(model_, *layout);
    }
    const bool printed = run.finish();
    progress.reset();
    if (!printed) {
        dialogs_.message(caption_, failureText(run), Dialogs::Icon::Warning, Dialogs::Buttons::Ok);
        return;
    }
    if (!pdf.isEmpty()) {
        lastPdf_ = pdf;
    }
    tellPrinted(
        run, dialogs_, shell_, caption_,
        run.stopped()
            ? QStringLiteral("%1 枚中 %2 枚を印刷しました。").arg(copies).arg(run.pagesPrinted())
            : QString());
}

void PrintCommands::onPrinterChosen(bool windowVisible) {
    if (windowVisible) {
        checkPaper();
    }
}

void PrintCommands::checkPaper() {
    if (bar_) {
        if (fill_) {
            fill_->resize(0, bar_->height());
        }
        bar_->show();
        bar_->repaint();
    }
    const std::unique_ptr<PrinterDriver> driver = driverFor(model_.setting(Setting::Printer));
    PaperCheckHooks hooks;
    hooks.progress = [this](int tested, int count) { showProgress(tested, count); };
    // The built-in PDF printer takes every size: the user-defined one it settles on is no
    // shortcoming of it to warn about.
    const auto* installed = dynamic_cast<const QtPrinterDriver*>(driver.get());
    if (!installed || !installed->isBuiltInPdf()) {
        hooks.warn = [this](const QString& text) { warn(text); };
    }
    vr::checkPaper(model_, *driver, Announce::Yes, hooks);
    if (bar_) {
        bar_->hide();
    }
}

void PrintCommands::silentPaperCheck() {
    const std::unique_ptr<PrinterDriver> driver = driverFor(model_.setting(Setting::Printer));
    vr::checkPaper(model_, *driver, Announce::No);
}

void PrintCommands::showProgress(int tested, int count) {
    if (!bar_ || !fill_ || count <= 0) {
        return;
    }
    fill_->resize(bar_->width() * tested / count, bar_->height());
    // The check runs inside one event; painting now is the only way the bar can move.
    bar_->repaint();
}

void PrintCommands::warn(const QString& text) {
    dialogs_.message(caption_, text, Dialogs::Icon::Warning, Dialogs::Buttons::Ok);
}

} // namespace vr
