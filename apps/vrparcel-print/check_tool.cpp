// vrparcel-print --check: the pre-check of saved waybills or of a group's members, printing
// nothing.
#include "apps/vrparcel-print/print_tool.h"

#include "core/kind/editor_kind.h"
#include "core/link/address_book.h"
#include "core/model/waybill_model.h"
#include "core/text/bounded.h"
#include "platform/qt/print_check.h"

#include <QDir>
#include <QTextStream>

namespace vr::print_tool {

namespace {

const QString program = QStringLiteral("vrparcel-print");

// Characters of one --check line: a file name, a field and a quoted text fit with room to spare.
constexpr qsizetype longestCheckLine = 400;

// Each waybill in its own file's typeface and offsets, on the paper the first one sets up, as the
// print of those files would put them.
bool report(const QString& name, const QList<PrintWarning>& warnings, QTextStream& out) {
    for (const PrintWarning& warning : warnings) {
        // One line a warning, however long the member's name or the text it quotes.
        out << text::elided(name + QStringLiteral(": ") + warningLine(warning), longestCheckLine)
            << '\n';
    }
    return !warnings.isEmpty();
}

} // namespace

int checkWaybills(const QStringList& names, const QList<WaybillModel*>& waybills,
                  const EditorKind& kind, const QString& printer, double readableSize_pt,
                  QTextStream& out) {
    bool warned = false;
    const PrinterPreCheck check(*waybills.front(), printer);
    for (qsizetype i = 0; i < waybills.size(); ++i) {
        warned |= report(names.value(i),
                         check.check(*waybills[i], *kind.printLayout, readableSize_pt), out);
    }
    out.flush();
    return warned ? Warned : Printed;
}

int checkGroup(WaybillModel& model, const QString& groupFolder, const QStringList& members,
               const EditorKind& kind, const QString& printer, double readableSize_pt,
               QTextStream& out, QTextStream& err) {
    const PrinterPreCheck check(model, printer);
    bool warned = false;
    QString current;
    const link::GroupPrintOutcome outcome = link::printGroupMembers(
        model, groupFolder, members,
        [&current](int, int, const QString& member) {
            current = member;
            return true;
        },
        [&] {
            warned |= report(link::memberDisplayName(current),
                             check.check(model, *kind.printLayout, readableSize_pt), out);
        });
    out.flush();
    for (const QString& member : outcome.unreadable) {
        err << program << ": skipped the member file that cannot be read: "
            << QDir::toNativeSeparators(groupFolder + QLatin1Char('/') + member) << '\n';
    }
    err.flush();
    return warned ? Warned : Printed;
}

} // namespace vr::print_tool
