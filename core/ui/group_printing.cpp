#include "core/ui/group_printing.h"

#include "core/model/waybill_model.h"
#include "core/print/print_layout.h"
#include "core/ui/editor_context.h"
#include "core/ui/print_commands.h"
#include "core/ui/print_preview.h"
#include "platform/qt/print_check.h"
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

QString resumeQuestion(int printed, const QString& nextMember) {
    return QStringLiteral("前回のグループ印刷は %1 件目までで中止しました。\r\n"
                          "%2 件目「%3」から続けて印刷しますか？\r\n"
                          "[いいえ] は最初から印刷します。")
        .arg(printed)
        .arg(printed + 1)
        .arg(link::memberDisplayName(nextMember));
}

QString groupProgressText(int n, int total, const QString& member) {
    return QStringLiteral("%1 / %2　%3").arg(n).arg(total).arg(link::memberDisplayName(member));
}

GroupPrinting::GroupPrinting(const EditorContext& context, QObject* parent)
    : QObject(parent), model_(context.model), dialogs_(context.dialogs), shell_(context.shell),
      caption_(context.caption()), pdfFolder_(context.pdfFolder),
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
    const QStringList marked = link::membersToPrint(group_, inFolder);
    // Named in the order list, but their files are gone: told with the unreadable ones.
    const QStringList missing = link::missingMembers(group_, inFolder);
    if (marked.isEmpty()) {
        // Nothing to print, not even an empty PDF; but said, or the click seems lost.
        dialogs_.message(caption_,
                         missing.isEmpty() ? noMemberMarkedMessage()
                                           : link::unreadableMembersMessage(missing),
                         missing.isEmpty() ? Dialogs::Icon::Information : Dialogs::Icon::Warning,
                         Dialogs::Buttons::Ok);
        return;
    }

    // A cancelled run of the same members goes on from the first member not printed, if the
    // user wants; otherwise the whole group prints again.
    int from = 0;
    if (stoppedAt_ > 0 && stoppedAt_ < marked.size() && stoppedFolder_ == group_.groupFolder &&
        stoppedMembers_ == marked &&
        dialogs_.message(caption_, resumeQuestion(stoppedAt_, marked[stoppedAt_]),
                         Dialogs::Icon::Question,
                         Dialogs::Buttons::YesNo) == Dialogs::Answer::Yes) {
        from = stoppedAt_;
    }
    stoppedAt_ = -1;
    const QStringList members = marked.mid(from);

    if (preCheck_) {
        const PrinterPreCheck check(model_, model_.setting(Setting::Printer));
        // The check loads each member as the print will; the print loads them again.
        QList<MemberWarnings> found;
        QString current;
        // On a missing printer the print tells that, not where text would fall on a stand-in.
        if (!check.onStandIn()) {
            link::printGroupMembers(
                model_, group_.groupFolder, members,
                [&current](int, int, const QString& member) {
                    current = member;
                    return true;
                },
                [&] {
                    const QList<PrintWarning> warnings = check.check(model_, *layout);
                    if (!warnings.isEmpty())
                        found.append({current, warnings});
                });
        }
        if (!found.isEmpty() &&
            dialogs_.message(caption_, groupWarningsMessage(found), Dialogs::Icon::Warning,
                             Dialogs::Buttons::OkCancel) != Dialogs::Answer::Ok) {
            return;
        }
    }

    const QString printer = model_.setting(Setting::Printer);
    const QString pdf =
        printer == builtInPdfPrinterName() ? newPdfPath(pdfFolder_, clock_()) : QString();
    PrintRun run(printer, pdf);
    if (!run.setUp(model_)) {
        dialogs_.message(caption_, printFailureText(run), Dialogs::Icon::Warning,
                         Dialogs::Buttons::Ok);
        return;
    }

    // Counted over the whole group, so a resumed run goes on from "3 / 5".
    const int total = int(marked.size());
    QProgressDialog progress(groupProgressText(from, total, QString()), Dialogs::cancelText(), 0,
                             total, qobject_cast<QWidget*>(parent()));
    progress.setWindowTitle(caption_);
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(0);
    progress.setAutoClose(false);
    progress.setAutoReset(false);
    progress.show();

    const link::GroupPrintOutcome outcome = link::printGroupMembers(
        model_, group_.groupFolder, members,
        [&](int n, int, const QString& member) {
            progress.setValue(from + n - 1);
            // The pending events are handled between two members, the キャンセル click too; the
            // box is modal, so nothing else of the window can be used meanwhile.
            QCoreApplication::processEvents();
            if (progress.wasCanceled()) {
                // Only a cancelled run can go on later: a failed one leaves no document at all.
                stoppedFolder_ = group_.groupFolder;
                stoppedMembers_ = marked;
                stoppedAt_ = from + n - 1;
                return false;
            }
            if (run.failure() != PrintFailure::None)
                return false;
            progress.setLabelText(groupProgressText(from + n, total, member));
            return true;
        },
        [&] { run.printWaybill(model_, *layout); });
    progress.setValue(total);
    progress.hide();

    // A cancelled run says so, with how many of its members were printed: the document it
    // leaves is only part of the group.
    const QString cancelled = outcome.stopped && run.failure() == PrintFailure::None
                                  ? groupCancelledText(outcome.printed, int(members.size()))
                                  : QString();
    if (outcome.printed > 0) {
        if (!run.finish()) {
            stoppedAt_ = -1; // the document was dropped: nothing of it to go on from
            dialogs_.message(caption_, printFailureText(run), Dialogs::Icon::Warning,
                             Dialogs::Buttons::Ok);
            return;
        }
        if (!pdf.isEmpty())
            lastPdf_ = pdf;
        tellPrinted(run, dialogs_, shell_, caption_, cancelled);
    } else if (!cancelled.isEmpty()) {
        dialogs_.message(caption_, cancelledText(cancelled, QString()), Dialogs::Icon::Information,
                         Dialogs::Buttons::Ok);
    }
    // Nothing printed (every marked member unreadable): the run is dropped, no empty document.
    const QStringList unreadable = missing + outcome.unreadable;
    if (!unreadable.isEmpty()) {
        dialogs_.message(caption_, link::unreadableMembersMessage(unreadable),
                         Dialogs::Icon::Warning, Dialogs::Buttons::Ok);
    }
}

QString noMemberMarkedMessage() {
    return QStringLiteral("このグループには印刷の印（■）が付いたお届け先がありません。\r\n"
                          "ナモリスで印刷するお届け先に印を付けて下さい。");
}

QString groupCancelledText(int printed, int total) {
    return QStringLiteral("%1 件中 %2 件を印刷しました。").arg(total).arg(printed);
}

} // namespace vr
