#include "core/ui/print_commands.h"

#include "core/model/waybill_model.h"
#include "core/print/print_layout.h"
#include "platform/widgets/dialogs.h"
#include "platform/qt/print_run.h"
#include "platform/qt/printer_driver.h"
#include "platform/qt/printers.h"
#include "platform/widgets/shell.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUrl>
#include <QWidget>

namespace vr {

namespace {

QString failureText(const PrintRun& run) {
    const QString name = run.printerName();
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
        return QStringLiteral("PDFファイルを書き込めませんでした。\r\n%1")
            .arg(QDir::toNativeSeparators(run.pdfPath()));
    case PrintFailure::PrinterFailed:
    case PrintFailure::None:
        break;
    }
    return QStringLiteral("プリンタ「%1」で印刷できませんでした。\r\n"
                          "プリンタの電源、接続、用紙を確かめて下さい。")
        .arg(name);
}

} // namespace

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

PrintCommands::PrintCommands(WaybillModel& model, Dialogs& dialogs, Shell& shell, QString caption,
                             QString pdfFolder, QObject* parent)
    : QObject(parent), model_(model), dialogs_(dialogs), shell_(shell),
      caption_(std::move(caption)), pdfFolder_(std::move(pdfFolder)),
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

void PrintCommands::printWaybill() {
    const PrintLayout* layout = model_.kind().printLayout;
    if (!layout) {
        return;
    }
    const QString printer = model_.setting(Setting::Printer);
    const QString pdf =
        printer == builtInPdfPrinterName() ? newPdfPath(pdfFolder_, clock_()) : QString();

    PrintRun run(printer, pdf);
    if (run.setUp(model_)) {
        run.printWaybill(model_, *layout);
    }
    if (!run.finish()) {
        dialogs_.message(caption_, failureText(run), Dialogs::Icon::Warning, Dialogs::Buttons::Ok);
        return;
    }
    if (!pdf.isEmpty()) {
        lastPdf_ = pdf;
        dialogs_.message(
            caption_,
            QStringLiteral("PDFファイルに印刷しました。\r\n%1").arg(QDir::toNativeSeparators(pdf)),
            Dialogs::Icon::Information, Dialogs::Buttons::Ok);
        shell_.openUrl(QUrl::fromLocalFile(pdf));
    }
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
    hooks.warn = [this](const QString& text) { warn(text); };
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
