/*
 * Runs the command-line postal lookup. It first checks that the arguments are exactly "--lookup"
 * and one text, and that the list can be read. It then searches with no cap on matches and writes
 * each match as two quoted CSV fields, the code and then the address.
 */
#include "companions/zip/lookup_command.h"

#include "core/postal/postal_list.h"

#include <QTextStream>

namespace vr::zip {

namespace {

// Doubles each quote inside the value and wraps the whole in quotes, so a"b becomes "a""b".
QString csvField(QString value) {
    value.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + value + QLatin1Char('"');
}

} // namespace

bool isLookupCommand(const QStringList& arguments) {
    return !arguments.isEmpty() && arguments.first() == QLatin1String("--lookup");
}

int runLookup(const QStringList& arguments, const postal::PostalList& list, QTextStream& out,
              QTextStream& err) {
    if (arguments.size() != 2 || arguments.first() != QLatin1String("--lookup")) {
        err << "usage: vrzip --lookup TEXT\n";
        return 2;
    }
    if (!list.isUsable()) {
        err << "vrzip: the postal-code list "
            << (list.state() == postal::ListState::Missing ? "is missing" : "is damaged") << "\n";
        return 2;
    }
    // Passing the largest qsizetype as the limit lets every match through, unlike the window's
    // capped search.
    const postal::SearchResult found =
        list.search(arguments[1], std::numeric_limits<qsizetype>::max());
    for (const postal::PostalEntry& entry : found.entries)
        out << csvField(postal::formattedCode(entry.code)) << ','
            << csvField(postal::addressOf(entry)) << '\n';
    out.flush();
    return found.entries.isEmpty() ? 1 : 0;
}

} // namespace vr::zip
