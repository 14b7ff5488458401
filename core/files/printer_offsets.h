#pragma once
#include <QList>
#include <QString>

#include <optional>

namespace vr {

// The print offsets last used with one printer, as the settings panel's boxes held them.
struct PrinterOffsets {
    QString printer;
    QString down;  // TextIchi(0)
    QString right; // TextIchi(1)
    bool operator==(const PrinterOffsets&) const = default;
};

// The editor's own file of offsets per printer, in the per-user folder beside its settings file
// ("yuuP_D.ini" keeps them in "yuuP_D_offsets.txt"). The settings file keeps only the offsets in
// force; this one remembers what each printer was last used with, so that choosing a printer
// again brings its offsets back. Code page 932, CR LF, one printer a line: name, TAB, down, TAB,
// right. Empty without a per-user folder: nothing is remembered then.
QString printerOffsetsPath(const QString& perUserFolder, const QString& settingsFileName);

// The printers remembered; a line that is not of three parts is passed over. Bounded: a file of
// more printers than anyone has is read up to maxRememberedPrinters.
inline constexpr int maxRememberedPrinters = 200;
QList<PrinterOffsets> readPrinterOffsets(const QString& path);

// The offsets last used with the printer, if it is remembered.
std::optional<PrinterOffsets> offsetsOfPrinter(const QString& path, const QString& printer);

// Remembers the printer's offsets in place of what it had, writing the file whole (0600 when
// new). A name that a line cannot hold (a TAB or a line break in it) is not remembered. False
// when the file could not be written; nothing is remembered then and the old file stays.
[[nodiscard]] bool rememberPrinterOffsets(const QString& path, const PrinterOffsets& offsets);

} // namespace vr
