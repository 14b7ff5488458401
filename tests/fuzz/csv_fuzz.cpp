// Any bytes as a CSV file for the address book's import: the reader never crashes and keeps to
// its bounds, what it read is written back by the export's writer and read again unchanged, and
// every row the import would take holds a name or an address and no value past its limit.
#include "companions/names/book/csv_file.h"
#include "companions/names/book/csv_import.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace vr::names;
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const CsvTable table = readCsv(bytes);
    if (!table.error.isEmpty())
        return 0;
    if (table.rows.size() > mostCsvRows)
        fail("more rows than the bound");
    QList<QStringList> cells;
    int line = 0;
    bool dropped = false;
    for (const CsvRow& row : table.rows) {
        if (row.line <= line)
            fail("row lines do not rise");
        line = row.line;
        if (row.tooLong && !row.cells.isEmpty())
            fail("a row past its bound kept cells");
        dropped = dropped || row.tooLong;
        cells.append(row.cells);
    }

    const ImportRows rows = rowsToEntries(table, detectPlan(table));
    if (rows.entries.size() + rows.refused.size() > table.rows.size())
        fail("more rows out than in");
    for (const AddressEntry& entry : rows.entries) {
        if (entry[Part::Name].isEmpty() && entry[Part::AddressLine1].isEmpty() &&
            entry[Part::AddressLine2].isEmpty() && entry[Part::AddressLine3].isEmpty())
            fail("a row with neither name nor address was taken");
        for (const PartColumn& column : partColumns()) {
            if (entry[column.part].size() > column.maxLength)
                fail("a value past its limit was taken");
        }
    }
    if (dropped)
        return 0; // cells dropped for their length cannot come back
    // A byte-order mark doubled at the start of a file is passed over as one, so a first value
    // that begins with U+FEFF does not come back; the export's first value is a header name.
    if (!cells.isEmpty() && !cells.front().isEmpty() && cells.front().front().startsWith(u'\uFEFF'))
        return 0;

    const CsvTable again = readCsv(writeCsv(cells), CsvEncoding::Utf8);
    if (!again.error.isEmpty())
        fail("the writer's text is not read back");
    QList<QStringList> cellsAgain;
    for (const CsvRow& row : again.rows)
        cellsAgain.append(row.cells);
    if (cellsAgain != cells)
        fail("cells changed through the writer and the reader");

    return 0;
}
