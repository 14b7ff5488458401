#include "core/ui/group_printing.h"

#include "core/model/waybill_model.h"
#include "core/print/print_layout.h"
#include "core/ui/editor_context.h"
#include "core/ui/print_commands.h"
#include "core/ui/print_preview.h"
#include "platform/qt/print_check.h"
#include "platform/qt/print_job.h"
#include "platform/qt/printers.h"
#include "platform/widgets/dialogs.h"
#include "platform/widgets/shell.h"

#include <QDir>
#include <QScopedValueRollback>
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
    : QObject(parent), context_(context), model_(context.model),
      clock_([] { return QDateTime::currentDateTime(); }) {}

void GroupPrinting::print() {
    const PrintLayout* layout = model_.kind().printLayout;
    // The progress box lets events through; a second start meanwhile is dropped.
    if (!layout || printing_)
        return;
    const QScopedValueRollback<bool> printing(printing_, true);

    QStringList missing;
    const QStringList marked = markedMembers(missing);
    if (marked.isEmpty())
        return;
    const int from = resumeFrom(marked);
    const QStringList members = marked.mid(from);
    if (preCheck_ && !preCheckPasses(members, *layout))
        return;
    QStringList unreadable;
    // A print that failed says so alone: what it would have skipped is of no use then.
    if (!printMembers(marked, from, *layout, unreadable))
        return;
    unreadable = missing + unreadable;
    if (!unreadable.isEmpty()) {
        context_.warn(link::unreadableMembersMessage(unreadable));
    }
}

QStringList GroupPrinting::markedMembers(QStringList& missing) {
    const QStringList inFolder = listGroupMembers(group_.groupFolder);
    if (inFolder.isEmpty()) {
        context_.inform(link::emptyGroupMessage());
        return {};
    }
    normaliseCopies(model_);
    const QStringList marked = link::membersToPrint(group_, inFolder);
    // Named in the order list, but their files are gone: told with the unreadable ones.
    missing = link::missingMembers(group_, inFolder);
    if (marked.isEmpty()) {
        // Nothing to print, not even an empty PDF; but said, or the click seems lost.
        if (missing.isEmpty())
            context_.inform(noMemberMarkedMessage());
        else
            context_.warn(link::unreadableMembersMessage(missing));
    }
    return marked;
}

int GroupPrinting::resumeFrom(const QStringList& marked) {
    // A stopped run of the same members goes on from the first member not printed, if the user
    // wants; otherwise the whole group prints again.
    int from = 0;
    if (stoppedAt_ > 0 && stoppedAt_ < marked.size() && stoppedFolder_ == group_.groupFolder &&
        stoppedMembers_ == marked &&
        context_.ask(resumeQuestion(stoppedAt_, marked[stoppedAt_]), Dialogs::Buttons::YesNo) ==
            Dialogs::Answer::Yes) {
        from = stoppedAt_;
    }
    stoppedAt_ = -1;
    return from;
}

bool GroupPrinting::preCheckPasses(const QStringList& members, const PrintLayout& layout) {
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
                const QList<PrintWarning> warnings = check.check(model_, layout);
                if (!warnings.isEmpty())
                    found.append({current, warnings});
            });
    }
    return found.isEmpty() || context_.ask(groupWarningsMessage(found), Dialogs::Buttons::OkCancel,
                                           Dialogs::Icon::Warning) == Dialogs::Answer::Ok;
}

bool GroupPrinting::printMembers(const QStringList& marked, int from, const PrintLayout& layout,
                                 QStringList& unreadable) {
    const QStringList members = marked.mid(from);
    const QString printer = model_.setting(Setting::Printer);
    const QString pdf =
        printer == builtInPdfPrinterName() ? newPdfPath(context_.pdfFolder, clock_()) : QString();
    PrintJob job(printer, pdf);
    // Counted over the whole group, so a resumed run goes on from "3 / 5".
    const int total = int(marked.size());
    job.setGroup(from, int(members.size()), total);
    job.setGroupProgress(progressBox(qobject_cast<QWidget*>(parent()), context_.caption()),
                         groupProgressText(from, total, QString()));
    link::GroupPrintOutcome outcome;
    if (job.start(model_)) {
        outcome = link::printGroupMembers(
            model_, group_.groupFolder, members,
            [&](int n, int, const QString& member) {
                return job.next(n, groupProgressText(from + n, total, member));
            },
            [&] { job.printWaybill(model_, layout); });
    }
    WindowVoice voice(context_.dialogs, context_.shell, context_.caption());
    const bool printed = job.finish(voice);
    if (printed && !pdf.isEmpty() && job.handedOver() > 0)
        lastPdf_ = pdf;
    // A cancelled run can go on later from the first member not printed, and so can one whose
    // later part failed after earlier parts reached the printer; a failed single document
    // leaves nothing to go on from.
    if (job.cancelled() || (!printed && job.inParts() && job.membersBehind() > 0)) {
        stoppedFolder_ = group_.groupFolder;
        stoppedMembers_ = marked;
        stoppedAt_ = from + job.membersBehind();
    }
    unreadable = outcome.unreadable;
    return printed;
}

QString noMemberMarkedMessage() {
    return QStringLiteral("このグループには印刷の印（■）が付いたお届け先がありません。\r\n"
                          "ナモリスで印刷するお届け先に印を付けて下さい。");
}

} // namespace vr
