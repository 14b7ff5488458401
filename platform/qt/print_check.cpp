/*
 * Runs the pre-print check with Qt's printers and fonts. PrinterPreCheck picks the named printer,
 * or the built-in PDF printer when it is missing. It sets the printer up as the print would and
 * records the paper and printable area. check then measures text with that printer's metrics and
 * glyph coverage, and hands all of it to preCheck.
 */
#include "platform/qt/print_check.h"

#include "core/model/waybill_model.h"
#include "platform/qt/print_font.h"
#include "platform/qt/print_run.h"
#include "platform/qt/printer_driver.h"
#include "platform/qt/printers.h"
#include "platform/qt/qt_text_measurer.h"

#include <QFontMetricsF>
#include <QPrinter>

namespace vr {

// Coverage is asked of one 12 pt instance of the print font.
QtGlyphCheck::QtGlyphCheck(const QString& typeface) : metrics_(printFont(typeface, 12)) {}

bool QtGlyphCheck::hasGlyph(char32_t character) const {
    return metrics_.inFontUcs4(character);
}

PrintArea printAreaOf(QtPrinterDriver& driver) {
    QPrinter& printer = driver.printer();
    const QPageLayout page = printer.pageLayout();
    const QRectF paper = page.fullRect(QPageLayout::Millimeter);
    // With fullPage off the engine's origin is the printable area's corner.
    const QRectF printable = printer.fullPage() ? paper : page.paintRect(QPageLayout::Millimeter);
    return {paper.width(),
            paper.height(),
            {printable.x(), printable.y(), printable.width(), printable.height()}};
}

PrinterPreCheck::PrinterPreCheck(WaybillModel& model, const QString& printerName) {
    driver_ = std::make_unique<QtPrinterDriver>(printerName);
    if (!driver_->exists()) {
        driver_ = std::make_unique<QtPrinterDriver>(builtInPdfPrinterName());
        standIn_ = true;
    }
    // The check sets the printer up as the print does, but leaves the copies box as typed.
    const QString copies = model.setting(Setting::Copies);
    applyPrintSetup(model, *driver_);
    model.setSetting(Setting::Copies, copies);
    // Measured after setup, so the area is that of the paper the setup chose.
    area_ = printAreaOf(*driver_);
}

PrinterPreCheck::~PrinterPreCheck() = default;

QList<PrintWarning> PrinterPreCheck::check(const WaybillModel& model, const PrintLayout& layout,
                                           double readableSize_pt) const {
    const QString typeface = typefaceName(model.typeface());
    // Built on each call from the model's typeface, so each waybill is measured in its own face on
    // this printer.
    const QtTextMeasurer measurer(typeface, driver_->printer());
    return preCheck(model, layout, area_, measurer, QtGlyphCheck(typeface), readableSize_pt);
}

} // namespace vr
