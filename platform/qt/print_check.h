#pragma once
#include "core/print/pre_check.h"

#include <QFontMetricsF>
#include <QString>

#include <memory>

namespace vr {

class QtPrinterDriver;
class WaybillModel;

// Asks the installed fonts: a character counts as drawable when the print font, or a font Qt
// falls back to for it, has a glyph; otherwise the paper shows an empty box.
class QtGlyphCheck final : public GlyphCheck {
public:
    explicit QtGlyphCheck(const QString& typeface);
    bool hasGlyph(char32_t character) const override;

private:
    QFontMetricsF metrics_;
};

// The pre-check against a printer's paper: the printer is set up as the print sets it up (its
// paper from the paper boxes), then each waybill is checked in its own typeface and offsets with
// the printer's own font metrics. A printer that is not installed is checked as the built-in PDF
// printer, on the paper the boxes name.
class PrinterPreCheck {
public:
    PrinterPreCheck(WaybillModel& model, const QString& printerName);
    ~PrinterPreCheck();
    PrinterPreCheck(const PrinterPreCheck&) = delete;
    PrinterPreCheck& operator=(const PrinterPreCheck&) = delete;

    QList<PrintWarning> check(const WaybillModel& model, const PrintLayout& layout,
                              double readableSize_pt = defaultReadableSize_pt) const;

    const PrintArea& area() const { return area_; }
    // The printer named is not installed: the check ran on the built-in PDF printer instead, and
    // the print itself will say that the printer is missing.
    bool onStandIn() const { return standIn_; }
    QtPrinterDriver& driver() { return *driver_; }

private:
    std::unique_ptr<QtPrinterDriver> driver_;
    PrintArea area_;
    bool standIn_ = false;
};

// Where the printer's paper and printable area lie, from its page layout.
PrintArea printAreaOf(QtPrinterDriver& driver);

} // namespace vr
