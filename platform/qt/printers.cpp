/*
 * Names the printers Qt reports, with the built-in PDF printer as the last entry and as the
 * fallback default.
 */
#include "platform/qt/printers.h"

#include <QPrinterInfo>

namespace vr {

QString builtInPdfPrinterName() {
    return QStringLiteral("PDFファイル");
}

QStringList installedPrinterNames() {
    QStringList names = QPrinterInfo::availablePrinterNames();
    // Otherwise an installed printer of that name would be listed twice.
    names.removeAll(builtInPdfPrinterName());
    names.append(builtInPdfPrinterName());
    return names;
}

QString defaultPrinterName() {
    const QString name = QPrinterInfo::defaultPrinterName();
    return name.isEmpty() ? builtInPdfPrinterName() : name;
}

} // namespace vr
