/*
 * Keeps the per-user file of offsets per printer: one TAB-separated line per printer, the newest
 * first, at most maxRememberedPrinters lines. Reading passes over lines it cannot use; remembering
 * reads the file again, puts the printer's line in front and writes the whole file.
 */
#include "core/files/printer_offsets.h"

#include "core/files/cp932_lines.h"
#include "core/text/bounded.h"
#include "core/base/whole_file.h"

#include <QFileInfo>

namespace vr {

namespace {

const QChar separator = QLatin1Char('\t');

// A TAB, CR or LF would split the line or its fields when the file is read back.
bool fitsOnALine(const QString& text) {
    return !text.contains(separator) && !text.contains(QLatin1Char('\r')) &&
           !text.contains(QLatin1Char('\n'));
}

} // namespace

QString printerOffsetsPath(const QString& perUserFolder, const QString& settingsFileName) {
    if (perUserFolder.isEmpty())
        return {};
    // completeBaseName drops only the last suffix, so "a.b.ini" gives "a.b_offsets.txt".
    return perUserFolder + QLatin1Char('/') + QFileInfo(settingsFileName).completeBaseName() +
           QStringLiteral("_offsets.txt");
}

QList<PrinterOffsets> readPrinterOffsets(const QString& path) {
    QList<PrinterOffsets> remembered;
    const FileRead read = readWholeFile(path);
    if (read.result != FileReadResult::Read)
        return remembered;
    for (const QString& line : readCp932Lines(read.bytes, maxRememberedPrinters)) {
        const QStringList parts = line.split(separator);
        // A line needs exactly three parts and a printer name, or it is passed over.
        if (parts.size() != 3 || parts[0].isEmpty())
            continue;
        remembered.append({text::boundedValue(parts[0]), text::boundedValue(parts[1]),
                           text::boundedValue(parts[2])});
    }
    return remembered;
}

std::optional<PrinterOffsets> offsetsOfPrinter(const QString& path, const QString& printer) {
    // The first match wins, which is the newest line, since the file is written newest first.
    for (const PrinterOffsets& entry : readPrinterOffsets(path)) {
        if (entry.printer == printer)
            return entry;
    }
    return std::nullopt;
}

bool rememberPrinterOffsets(const QString& path, const PrinterOffsets& offsets) {
    if (path.isEmpty() || offsets.printer.isEmpty() || !fitsOnALine(offsets.printer) ||
        !fitsOnALine(offsets.down) || !fitsOnALine(offsets.right))
        return false;
    QList<PrinterOffsets> remembered = readPrinterOffsets(path);
    // An entry already remembered exactly as given writes nothing and keeps its place in the list.
    if (remembered.contains(offsets))
        return true;
    // Every older line of the same printer goes, so no printer appears twice.
    remembered.removeIf([&](const PrinterOffsets& e) { return e.printer == offsets.printer; });
    remembered.prepend(offsets); // the newest first: a full list forgets the printer unused longest
    QStringList lines;
    for (const PrinterOffsets& e : remembered.mid(0, maxRememberedPrinters))
        lines.append(QStringList{e.printer, e.down, e.right}.join(separator));
    return writeWholeFile(path, cp932Lines(lines));
}

} // namespace vr
