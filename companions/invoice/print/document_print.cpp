/*
 * Sends laid-out document pages to one of three surfaces: an installed printer through its driver,
 * a PDF built in memory and written whole to a path, or an image for the preview. Each of them
 * draws with printDocumentPages on a PainterSurface in the document typeface, with text measured
 * by a QtTextMeasurer on the same device. printDocument lays the pages out once and then picks the
 * printer or the PDF path by the printer's name. The printer and PDF paths check the surface for
 * failure after end() and report it in a DocumentPrinted.
 */
#include "companions/invoice/print/document_print.h"

#include "core/base/whole_file.h"
#include "core/base/write_failure.h"
#include "platform/qt/painter_surface.h"
#include "platform/qt/printer_driver.h"
#include "platform/qt/printers.h"
#include "platform/qt/qt_text_measurer.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QPageLayout>
#include <QPdfWriter>
#include <QPrinter>
#include <QStandardPaths>

#include <cerrno>
#include <sys/stat.h>

namespace vr::invoice {

namespace {

// Only Paper::A5 gives A5; every other value gives A4.
QPageSize pageSizeOf(Paper paper) {
    return QPageSize(paper == Paper::A5 ? QPageSize::A5 : QPageSize::A4);
}

// A pipe or a device at the path: renaming over it would replace it with a file.
bool heldByNoFile(const QString& path) {
    // lstat does not follow links, so a link is judged as a link and not by its target. A path
    // that does not exist gives false and is left to the writer.
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return false;
    // Regular files, links and folders all return false here; anything else at the path does not.
    return !S_ISREG(st.st_mode) && !S_ISLNK(st.st_mode) && !S_ISDIR(st.st_mode);
}

DocumentPrinted notPrinted(const QString& reason) {
    return {false, reason};
}

DocumentPrinted printPdf(const QList<DocumentPage>& pages, const Document& document, Paper paper,
                         const QString& pdfPath) {
    if (pdfPath.isEmpty())
        return notPrinted(QStringLiteral("PDFファイルの名前がありません"));
    if (heldByNoFile(pdfPath))
        return notPrinted(
            QStringLiteral("%1 はファイルではありません").arg(QDir::toNativeSeparators(pdfPath)));
    // A document is a few hundred kilobytes: it is made in memory and written whole by the
    // suite's own writer, which never follows a link and makes a new file its owner's alone (the
    // document carries the customer's address).
    QBuffer bytes;
    // The buffer must be open for writing before the PDF writer is attached to it.
    bytes.open(QIODevice::WriteOnly);
    {
        // The inner block ends the writer and the surface before the buffer's bytes are taken
        // after it.
        QPdfWriter writer(&bytes);
        // Zero margins: pages are drawn from the paper's corner, as with setFullPage on a printer.
        writer.setPageLayout(QPageLayout(pageSizeOf(paper), QPageLayout::Portrait, QMarginsF()));
        writer.setResolution(1200);
        // The title is the caption and the number padded to six digits; for example, number 12
        // gives "請求書 000012".
        writer.setTitle(kindCaption(document.kind) +
                        QStringLiteral(" %1").arg(document.number, 6, 10, QLatin1Char('0')));
        writer.setCreator(QStringLiteral("セイカル"));
        PainterSurface surface(writer, documentTypeface());
        const QtTextMeasurer measurer(documentTypeface(), writer);
        printDocumentPages(pages, surface, measurer);
        surface.end();
        if (surface.failed())
            return notPrinted(QStringLiteral("PDFファイルを作れませんでした"));
    }
    // errno is cleared first so that only a value set during the write is reported. A write that
    // fails without setting it is reported as EIO.
    errno = 0;
    if (!writeWholeFile(pdfPath, bytes.data()))
        return notPrinted(writeFailureReason(errno != 0 ? errno : EIO));
    return {true, {}};
}

} // namespace

QString documentTypeface() {
    return QStringLiteral("ＭＳ Ｐゴシック");
}

DocumentPrinted printDocument(const Document& document, Paper paper, const QString& printerName,
                              const QString& pdfPath) {
    // Pages are laid out once, before the printer or PDF path is chosen.
    const QList<DocumentPage> pages = layOutDocument(document, paper);
    if (printerName == builtInPdfPrinterName())
        return printPdf(pages, document, paper, pdfPath);
    QtPrinterDriver driver(printerName);
    // An unknown printer name fails here, before anything is drawn.
    if (!driver.exists())
        return notPrinted(QStringLiteral("プリンター「%1」が見つかりません").arg(printerName));
    QPrinter& printer = driver.printer();
    printer.setDocName(kindCaption(document.kind));
    // Full page with no margins: drawing coordinates start at the paper's corner.
    printer.setFullPage(true);
    printer.setPageSize(pageSizeOf(paper));
    printer.setPageOrientation(QPageLayout::Portrait);
    // Exactly one copy is printed, whatever the driver would otherwise use.
    printer.setCopyCount(1);
    PainterSurface surface(printer, documentTypeface());
    const QtTextMeasurer measurer(documentTypeface(), printer);
    printDocumentPages(pages, surface, measurer);
    surface.end();
    if (surface.failed())
        return notPrinted(
            QStringLiteral("プリンター「%1」で印刷できませんでした").arg(printerName));
    return {true, {}};
}

QString newDocumentPdfPath(const QString& folder, const Document& document) {
    // For example, folder/請求書_000012.pdf. If that name exists, _2, _3 and so on are tried until a
    // name does not exist.
    const QString stem =
        QDir(folder).filePath(kindCaption(document.kind) + u'_' +
                              QStringLiteral("%1").arg(document.number, 6, 10, QLatin1Char('0')));
    QString path = stem + QStringLiteral(".pdf");
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = stem + QStringLiteral("_%1.pdf").arg(n);
    return path;
}

QString defaultPdfFolder() {
    // The documents folder comes first, then the desktop. A location is used only when it is not
    // empty and is a folder; otherwise the home folder is used.
    for (const auto location :
         {QStandardPaths::DocumentsLocation, QStandardPaths::DesktopLocation}) {
        const QString folder = QStandardPaths::writableLocation(location);
        if (!folder.isEmpty() && QFileInfo(folder).isDir())
            return folder;
    }
    return QDir::homePath();
}

QImage pagePreview(const DocumentPage& page, Paper paper, double pixelsPerMm) {
    const PaperSizeMm size = paperSize(paper);
    // Sizes are truncated to whole pixels; for example, a 210 mm width at 4 px/mm gives 840 px.
    QImage image(int(size.width_mm * pixelsPerMm), int(size.height_mm * pixelsPerMm),
                 QImage::Format_RGB32);
    image.fill(Qt::white);
    // 25.4 mm to the inch: the image's own resolution makes the surface's millimetres its pixels.
    image.setDotsPerMeterX(int(pixelsPerMm * 1000));
    image.setDotsPerMeterY(int(pixelsPerMm * 1000));
    PainterSurface surface(image, documentTypeface());
    const QtTextMeasurer measurer(documentTypeface(), image);
    printDocumentPages({page}, surface, measurer);
    // The surface is not checked for failure; the image is returned as drawn.
    surface.end();
    return image;
}

} // namespace vr::invoice
