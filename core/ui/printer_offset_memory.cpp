/*
 * Carries each printer's offsets across a change of printer. choosePrinter writes the offsets in
 * force under the printer being left, switches the model's printer, then sets any offsets stored
 * for the new one. The file at path_ keeps what was remembered, and the model keeps what is in
 * force.
 */
#include "core/ui/printer_offset_memory.h"

#include "core/files/printer_offsets.h"
#include "core/model/waybill_model.h"

#include <QDir>

namespace vr {

PrinterOffsetMemory::PrinterOffsetMemory(WaybillModel& model, QString path, QObject* parent)
    : QObject(parent), model_(model), path_(std::move(path)) {}

bool PrinterOffsetMemory::rememberCurrent() {
    return rememberPrinterOffsets(path_, {model_.setting(Setting::Printer),
                                          model_.setting(Setting::OffsetDown),
                                          model_.setting(Setting::OffsetRight)});
}

bool PrinterOffsetMemory::choosePrinter(const QString& printer) {
    const QString left = model_.setting(Setting::Printer);
    // Picking the printer already in force, or a name missing from the model's list, touches no
    // file: the choice is made and the result is true.
    if (left == printer || !model_.printers().contains(printer)) {
        model_.choosePrinter(printer);
        return true;
    }
    // A file that cannot be written costs only the memory of this printer's offsets; the choice
    // goes on.
    const bool kept = rememberCurrent();
    model_.choosePrinter(printer);
    // With nothing stored for the chosen printer, the offsets in force carry over unchanged.
    if (const auto remembered = offsetsOfPrinter(path_, printer)) {
        model_.setSetting(Setting::OffsetDown, remembered->down);
        model_.setSetting(Setting::OffsetRight, remembered->right);
    }
    return kept;
}

QString offsetsNotKeptText(const QString& printerLeft, const QString& path) {
    return QStringLiteral("プリンタごとの印字位置を保存できませんでした。%1 の印字位置は、"
                          "次にこのプリンタを選んでも戻りません。\r\n%2")
        .arg(printerLeft, QDir::toNativeSeparators(path));
}

} // namespace vr
