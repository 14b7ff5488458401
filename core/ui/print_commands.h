#pragma once
#include "core/print/paper_check.h"
#include "core/ui/editor_context.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

class QWidget;

namespace vr {

class Dialogs;
class Shell;
class WaybillModel;

// The folder the built-in PDF printer writes into: the desktop, where the editor also puts the
// text notice; the documents folder when there is no desktop folder; else the home folder.
QString defaultPdfFolder();

// A new PDF in the folder named after the moment it was printed, 送り状_yyyyMMdd_HHmmss.pdf,
// with _2, _3, ... added when a file of that name is already there.
QString newPdfPath(const QString& folder, const QDateTime& now);

// The paper check and the print commands of an editor window: the toolbar's "印刷", Enter in the
// copies box, "取得" on the settings panel, a new choice of printer, and the silent check of a
// first start. Messages are titled with the window caption.
class PrintCommands : public QObject {
    Q_OBJECT
public:
    explicit PrintCommands(const EditorContext& context, QObject* parent = nullptr);
    ~PrintCommands() override;

    // The paper check's progress bar (Picture3) and the rectangle that fills it (Shape1).
    void setProgressBar(QWidget* bar, QWidget* fill);

    // Which driver the paper check asks about a printer; the installed printers unless a test
    // gives its own.
    using DriverFactory = std::function<std::unique_ptr<PrinterDriver>(const QString& name)>;
    void setDriverFactory(DriverFactory factory);

    // The clock that names the PDFs.
    void setClock(std::function<QDateTime()> clock);

    // Print set-up, the waybill on screen with its copies, end of document. More than
    // askAboveCopies copies are printed only after the user said yes to the count (No is the
    // default); more than fewPages pages show a progress bar whose キャンセル stops the run after
    // the page in hand and ends the document with the pages done. A failure is shown in a
    // message box; a PDF that was written is named in one and opened in the viewer.
    void printWaybill();

    static constexpr int askAboveCopies = 100;
    static constexpr int fewPages = 3;

    // The printer list's choice has just been made current: while the window is shown, the
    // paper check runs as "取得" does; during start-up nothing more happens.
    void onPrinterChosen(bool windowVisible);

    // "取得": the paper check with its messages, the progress bar shown while it runs.
    void checkPaper();

    // A first start without a settings file: the paper boxes are filled for the current printer
    // without a word.
    void silentPaperCheck();

    // Where the last print run on the built-in PDF printer wrote to; empty before.
    QString lastPdf() const { return lastPdf_; }

    // The pre-check before every print: when something of the waybill will not reach the paper
    // (text off it, characters that cannot be printed) a message says what, then the print goes
    // on. The editor window turns it on.
    void setPreCheck(bool on) { preCheck_ = on; }

private:
    std::unique_ptr<PrinterDriver> driverFor(const QString& printerName) const;
    bool copiesConfirmed(int copies);
    void showProgress(int tested, int count);

    const EditorContext context_;
    WaybillModel& model_;
    QPointer<QWidget> bar_;
    QPointer<QWidget> fill_;
    DriverFactory driverFactory_;
    std::function<QDateTime()> clock_;
    QString lastPdf_;
    bool printing_ = false;
    bool preCheck_ = false;
};

} // namespace vr
