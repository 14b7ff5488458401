#pragma once
#include <QString>
#include <QStringList>

namespace vr {

// The name under which the built-in PDF printer appears in the printer list. It is always
// there, so that the suite prints on a machine without any printer installed.
QString builtInPdfPrinterName();

// The installed printers' device names in the order the platform lists them, then the built-in
// PDF printer.
QStringList installedPrinterNames();

// The system's default printer, or the built-in PDF printer when there is none.
QString defaultPrinterName();

} // namespace vr
