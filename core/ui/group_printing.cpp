#include "core/ui/group_printing.h"

#include "core/model/waybill_model.h"
#include "core/print/print_layout.h"
#include "core/ui/print_commands.h"
#include "platform/qt/print_run.h"
#include "platform/qt/printers.h"
#include "platform/widgets/dialogs.h"
#include "platform/widgets/shell.h"

#include <QCoreApplication>
#include <QDir>
#include <QProgressDialog>
#include <QScopedValueRollback>
#include <QUrl>
#include <QWidget>

#include <memory>

namespace vr {

QString groupProgressText(int n, int total, const QString& member) {
    return QStringLiteral("%1 / %2　%3").arg(n).arg(total).arg(link::memberDisplayName(member));
}

GroupPrinting::GroupPrinting(WaybillModel& model, Dialogs& dialogs, Shell& shell, QString caption,
                             QString pdfFolder, QObject* parent)
    : QObject(parent), model_(model), dialogs_(dialogs), shell_(shell),
      caption_(std::move(caption)), pdfFolder_(std::move(pdfFolder)),
      clock_([] { return QDateTime::currentDateTime(); }) {}

void GroupPrinting::print() {
    const PrintLayout* layout = model_.kind().printLayout;
    // The progress box lets events through; a second start meanwhile is dropped.
    if (!layout || printing_)
        return;
    const QScopedValueRollback<bool> printing(printing_, true);

    const QStringList inFolder = listGroupMembers(group_.groupFolder);
    if (inFolder.isEmpty()) {
        dialogs_.message(caption_, link::emptyGroupMessage(), Dialogs::Icon::Information,
                         Dialogs::Buttons::Ok);
        return;
    }
    normaliseCopies(model_);
    const QStringList members = link::membersToPrint(group_, inFolder);
    // Nothing marked: nothing printed and nothing said, not even an empty PDF.
    if (members.isEmpty())
        return;

    const QString printer = model_.setting(Setting::Printer);
    const QString pdf =
        printer == builtInPdfPrinterName() ? newPdfPath(pdfFolder_, clock_()) : QString();
    PrintRun run(printer, pdf);
    if (!run.setUp(model_)) {
        dialogs_.message(caption_, printFailureText(run), Dialogs::Icon::Warning,
                         Dialogs::Buttons::Ok);
        return;
    }

    const int total = int(members.size());
    QProgressDialog progress(groupProgressText(0, total, QString()), Dialogs::cancelText(), 0,
                             total, qobject_cast<QWidget*>(parent()));
    progress.setWindowTitle(caption_);
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(0);
    progress.setAutoClose(false);
    progress.setAutoReset(false);
    progress.show();

    const link::GroupPrintOutcome outcome = link::printGroupMembers(
        model_, group_.groupFolder, members,
        [&](int n, int all, const QString& member) {
            progress.setValue(n - 1);
            // The pending events are handled between two members, the キャンセル click too; the
            // box is modal, so nothing else of the window can be used meanwhile.
            QCoreApplication::processEvents();
            if (progress.wasCanceled() || run.failure() != PrintFailure::None)
                return false;
            progress.setLabelText(groupProgressText(n, all, member));
            return true;
        },
        [&] { run.printWaybill(model_, *layout); });
    progress.setValue(total);
    progress.hide();

    if (outcome.printed > 0) {
        if (!run.finish()) {
            dialogs_.message(caption_, printFailureText(run), Dialogs::Icon::Warning,
                             Dialogs::Buttons::Ok);
            return;
        }
        if (!pdf.isEmpty()) {
            lastPdf_ = pdf;
            dialogs_.message(caption_,
                             QStringLiteral("PDFファイルに印刷しました。\r\n%1")
                                 .arg(QDir::toNativeSeparators(pdf)),
                             Dialogs::Icon::Information, Dialogs::Buttons::Ok);
            shell_.openUrl(QUrl::fromLocalFile(pdf));
        }
    }
    // Nothing printed (every marked member unreadable): the run is dropped, no empty document.
    if (!outcome.unreadable.isEmpty()) {
        dialogs_.message(caption_, link::unreadableMembersMessage(outcome.unreadable),
                         Dialogs::Icon::Warning, Dialogs::Buttons::Ok);
    }
}

} // namespace vr
