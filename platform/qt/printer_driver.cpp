#include "platform/qt/printer_driver.h"

#include "platform/qt/printers.h"

#include <QPageLayout>
#include <QPrinter>

#include <cmath>

namespace vr {

namespace {

constexpr int firstOwnPaperNumber = userDefinedPaper + 1;

int tenthsOfMm(double mm) {
    return int(std::lround(mm * 10));
}

// Twips are twentieths of a point, so the size reaches Qt without a rounding of its own.
QPageSize customPageSize(int width_twips, int height_twips) {
    return QPageSize(QSizeF(width_twips / 20.0, height_twips / 20.0), QPageSize::Point);
}

} // namespace

QList<DriverPaper> numberedPapers(const QList<QPageSize>& sizes) {
    QList<DriverPaper> papers;
    int nextOwn = firstOwnPaperNumber;
    for (const QPageSize& size : sizes) {
        const int windowsId = size.windowsId();
        const bool standard =
            size.id() != QPageSize::Custom && windowsId > 0 && windowsId != userDefinedPaper;
        const QSizeF mm = size.size(QPageSize::Millimeter);
        papers.append(
            {standard ? windowsId : nextOwn++, tenthsOfMm(mm.width()), tenthsOfMm(mm.height())});
    }
    return papers;
}

QtPrinterDriver::QtPrinterDriver(const QString& printerName)
    : name_(printerName), isPdf_(printerName == builtInPdfPrinterName()) {
    if (isPdf_) {
        printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer_->setOutputFormat(QPrinter::PdfFormat);
        printer_->setPageSize(QPageSize(QPageSize::A4));
        // A PDF has no hardware margins: its printable area is the whole page, as the form's
        // millimetres are measured from the paper's corner there.
        printer_->setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
        return;
    }
    info_ = QPrinterInfo::printerInfo(printerName);
    if (!info_.isNull()) {
        // With fullPage off the origin is the corner of the printable area, which is where the
        // form's positions are measured from on a printer with hardware margins.
        printer_ = std::make_unique<QPrinter>(info_, QPrinter::HighResolution);
    }
}

QtPrinterDriver::~QtPrinterDriver() = default;

QList<QPageSize> builtInPdfPageSizes() {
    // The papers an office prints on, each under its Windows paper number (QPageSize::windowsId):
    // a waybill saved with one of these numbers prints on that paper into the PDF too.
    // Executive is the 7.25 x 10.5 in paper that has a number (Qt's plain Executive has none).
    static const QPageSize::PageSizeId ids[] = {QPageSize::A3,       QPageSize::A4,
                                                QPageSize::A5,       QPageSize::A6,
                                                QPageSize::JisB4,    QPageSize::JisB5,
                                                QPageSize::Letter,   QPageSize::Legal,
                                                QPageSize::Tabloid,  QPageSize::ExecutiveStandard,
                                                QPageSize::Postcard, QPageSize::DoublePostcard};
    QList<QPageSize> sizes;
    for (const QPageSize::PageSizeId id : ids) {
        sizes.append(QPageSize(id));
    }
    return sizes;
}

QList<QPageSize> QtPrinterDriver::pageSizes() const {
    if (isPdf_) {
        return builtInPdfPageSizes();
    }
    return info_.isNull() ? QList<QPageSize>() : info_.supportedPageSizes();
}

QList<DriverPaper> QtPrinterDriver::papers() const {
    return numberedPapers(pageSizes());
}

bool QtPrinterDriver::acceptsCustomSize() const {
    // A printer that cannot be asked has not refused anything: the check then settles on the
    // user-defined size, as it does when the driver gives no answer.
    return isPdf_ || info_.isNull() || info_.supportsCustomPageSizes();
}

bool QtPrinterDriver::setPaper(int number) {
    if (!printer_) {
        return false;
    }
    const QList<QPageSize> sizes = pageSizes();
    const QList<DriverPaper> numbered = numberedPapers(sizes);
    for (int i = 0; i < numbered.size(); ++i) {
        if (numbered[i].number == number) {
            return printer_->setPageSize(sizes[i]);
        }
    }
    return false;
}

bool QtPrinterDriver::setCustomPaper(int width_twips, int height_twips) {
    if (!printer_ || !acceptsCustomSize() || width_twips <= 0 || height_twips <= 0) {
        return false;
    }
    return printer_->setPageSize(customPageSize(width_twips, height_twips));
}

std::optional<PaperSizeMm> QtPrinterDriver::paperSize() const {
    if (!printer_) {
        return std::nullopt;
    }
    const QRectF paper = printer_->pageLayout().fullRect(QPageLayout::Millimeter);
    return PaperSizeMm{paper.width(), paper.height()};
}

QPrinter& QtPrinterDriver::printer() {
    return *printer_;
}

} // namespace vr
