#pragma once
#include "core/print/paper_check.h"

#include <QList>
#include <QPageSize>
#include <QPrinterInfo>
#include <QString>

#include <memory>
#include <optional>

class QPrinter;

namespace vr {

// The driver's paper numbers for a list of page sizes, in the driver's order: a standard size
// keeps its Windows paper number (A4 is 9); a size of the driver's own (a PPD paper, which Qt
// reports as user-defined) gets 257, 258, ... in the order the driver lists them, so the number
// stored in the settings finds the same paper again.
QList<DriverPaper> numberedPapers(const QList<QPageSize>& sizes);

// The papers of the built-in PDF printer: the usual standard sizes (A3 to A6, JIS B4 and B5,
// Letter, Legal, Tabloid, Executive, the Japanese postcard and double postcard), each with its
// Windows paper number.
QList<QPageSize> builtInPdfPageSizes();

// One of the printers in the printer list, reached through Qt's printer support: an installed
// printer, or the built-in PDF printer. The built-in PDF printer lists the standard sizes and
// takes user-defined sizes (256); none of its papers is the waybill's, so the paper check gives
// it the 220 x 127 mm user-defined size.
//
// The QPrinter it holds is what the print run prints on: the paper is set on it here.
class QtPrinterDriver final : public PrinterDriver {
public:
    explicit QtPrinterDriver(const QString& printerName);
    ~QtPrinterDriver() override;
    QtPrinterDriver(const QtPrinterDriver&) = delete;
    QtPrinterDriver& operator=(const QtPrinterDriver&) = delete;

    // False when no printer of that name is installed (the built-in PDF printer always is).
    bool exists() const { return isPdf_ || !info_.isNull(); }
    bool isBuiltInPdf() const { return isPdf_; }
    const QString& name() const { return name_; }

    QList<DriverPaper> papers() const override;
    bool acceptsCustomSize() const override;
    bool setPaper(int number) override;
    std::optional<PaperSizeMm> paperSize() const override;

    // A user-defined paper of the given size in twips (1/1440 inch), which is how the paper boxes'
    // millimetres reach the printer. False when the printer refuses user-defined sizes: Qt would
    // send the size anyway and the printer would fall back to a paper of its own, turned.
    bool setCustomPaper(int width_twips, int height_twips);

    // The printer itself; only valid while exists().
    QPrinter& printer();

private:
    QList<QPageSize> pageSizes() const;

    QString name_;
    bool isPdf_ = false;
    QPrinterInfo info_;
    std::unique_ptr<QPrinter> printer_;
};

} // namespace vr
