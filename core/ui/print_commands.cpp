/*
 * Runs printing and paper checks for an editor window against its WaybillModel. printWaybill
 * confirms large copy counts and can pre-check for text that will not reach the paper. It picks a
 * fresh PDF path when the built-in PDF printer is chosen, then drives a PrintJob from start to
 * finish. checkPaper and silentPaperCheck have a PrinterDriver fill the paper settings; the driver
 * comes from the injectable factory or the installed printers. checkPaper shows the bar given to
 * setProgressBar and repaints it from the check's progress callback. The replaceable clock and
 * driver factory let tests fix the PDF names and printers.
 */
#include "core/ui/print_commands.h"

#include "core/model/waybill_model.h"
#include "core/print/print_engine.h"
#include "core/print/print_layout.h"
#include "core/ui/editor_context.h"
#include "core/ui/print_preview.h"
#include "platform/qt/print_check.h"
#include "platform/qt/print_job.h"
#include "platform/qt/printer_driver.h"
#include "platform/qt/printers.h"
#include "platform/widgets/dialogs.h"
#include "platform/widgets/shell.h"

#include <QDir>
#include <QFileInfo>

#include <QScopedValueRollback>
#include <QStandardPaths>
#include <QUrl>
#include <QWidget>

namespace vr {

// Returns the first location whose writable path is non-empty and already exists as a directory,
// trying desktop, then documents, then home, and falls back to QDir::homePath.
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

// Names have one-second resolution, so two prints within the same second get the plain name and
// then _2.
QString newPdfPath(const QString& folder, const QDateTime& now) {
    const QString stem = QDir(folder).filePath(QStringLiteral("送り状_") +
                                               now.toString(QStringLiteral("yyyyMMdd_HHmmss")));
    QString path = stem + QStringLiteral(".pdf");
    // The counter starts at 2, so no _1 is ever used. If the plain name and _2 both exist, _3 is
    // returned.
    for (int n = 2; QFileInfo::exists(path); ++n) {
        path = stem + QStringLiteral("_%1.pdf").arg(n);
    }
    return path;
}

PrintCommands::PrintCommands(const EditorContext& context, QObject* parent)
    : QObject(parent), context_(context), model_(context.model),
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

// A set factory is used for every printer; otherwise a QtPrinterDriver is made for the name.
std::unique_ptr<PrinterDriver> PrintCommands::driverFor(const QString& printerName) const {
    if (driverFactory_) {
        return driverFactory_(printerName);
    }
    return std::make_unique<QtPrinterDriver>(printerName);
}

bool PrintCommands::copiesConfirmed(int copies) {
    // The bound is inclusive: 100 copies print without a question, 101 ask first.
    if (copies <= askAboveCopies) {
        return true;
    }
    // A slip in the copies box ("1234567" and Enter) would otherwise run for days.
    return context_.ask(QStringLiteral("印刷枚数が %1 枚です。印刷しますか？").arg(copies),
                        Dialogs::Buttons::YesNoDefaultNo) == Dialogs::Answer::Yes;
}

void PrintCommands::printWaybill() {
    const PrintLayout* layout = model_.kind().printLayout;
    // The progress bar lets events through; a second print started meanwhile (a remote key)
    // waits for none and is dropped.
    if (!layout || printing_) {
        return;
    }
    // The rollback resets printing_ to false on every return, including the early ones below.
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
            context_.warn(lostTextMessage(warnings));
        }
    }
    // Only the built-in PDF printer gets a path. For other printers pdf stays empty and lastPdf_
    // keeps its old value.
    const QString pdf =
        printer == builtInPdfPrinterName() ? newPdfPath(context_.pdfFolder, clock_()) : QString();

    PrintJob job(printer, pdf);
    // The progress box appears only from fewPages + 1, i.e. 4 copies. If the parent is not a
    // widget, qobject_cast passes null.
    if (copies > fewPages) {
        job.setPageProgress(progressBox(qobject_cast<QWidget*>(parent()), context_.caption()),
                            copies);
    }
    // finish runs even when start fails, so the failure is reported through the voice.
    if (job.start(model_)) {
        job.printWaybill(model_, *layout);
    }
    WindowVoice voice(context_.dialogs, context_.shell, context_.caption());
    if (job.finish(voice) && !pdf.isEmpty()) {
        lastPdf_ = pdf;
    }
}

void PrintCommands::onPrinterChosen(bool windowVisible) {
    if (windowVisible) {
        checkPaper();
    }
}

void PrintCommands::checkPaper() {
    if (bar_) {
        // The fill is reset to zero width before showing, so the previous run's fill does not
        // flash. repaint rather than update because the check blocks the event loop.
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
        hooks.warn = [this](const QString& text) { context_.warn(text); };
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
    // The count guard prevents a division by zero. E.g. bar width 200 with 3 of 8 sizes tested
    // gives a fill 75 wide.
    if (!bar_ || !fill_ || count <= 0) {
        return;
    }
    fill_->resize(bar_->width() * tested / count, bar_->height());
    // The check runs inside one event; painting now is the only way the bar can move.
    bar_->repaint();
}

} // namespace vr
