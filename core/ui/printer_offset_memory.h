#pragma once
#include <QObject>
#include <QString>

namespace vr {

class WaybillModel;

// The offsets each printer was last used with, kept in the editor's own file in the per-user
// folder. Choosing a printer in the settings panel first remembers the offsets in force for the
// printer left, then brings back the ones the chosen printer was last used with (a printer never
// remembered keeps the offsets in force). The settings file itself is not touched: it still holds
// the printer and offsets in force when the window closes.
class PrinterOffsetMemory : public QObject {
    Q_OBJECT
public:
    PrinterOffsetMemory(WaybillModel& model, QString path, QObject* parent = nullptr);

    const QString& path() const { return path_; }

    // The settings panel's printer list: the printer the user picked. False when the offsets of
    // the printer left could not be kept (the file cannot be written); the choice is made all the
    // same.
    bool choosePrinter(const QString& printer);

    // The offsets in force are the current printer's from now on (the calibration dialog set
    // them). False when the file could not be written; the offsets are in force all the same.
    bool rememberCurrent();

private:
    WaybillModel& model_;
    QString path_;
};

// What the user is told when the offsets of the printer left could not be kept.
QString offsetsNotKeptText(const QString& printerLeft, const QString& path);

} // namespace vr
