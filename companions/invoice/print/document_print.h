#pragma once
#include "companions/invoice/document/document_pages.h"

#include <QImage>
#include <QString>

class QDateTime;

namespace vr::invoice {

// The typeface documents print in: the suite's gothic face.
QString documentTypeface();

struct DocumentPrinted {
    bool printed = false;
    QString reason; // why not, in the user's words
};

// Prints the document's pages on an installed printer, on its paper (A4 or A5) from the paper's
// corner. The built-in PDF printer writes pdfPath instead, whole: beside it first and renamed at
// the end, so a failed write leaves an older file there as it was; the new file is its owner's
// alone, as it holds an address. A link at pdfPath is replaced, never written through; something
// that is not a file (a pipe, a device, a folder) is never replaced.
DocumentPrinted printDocument(const Document& document, Paper paper, const QString& printerName,
                              const QString& pdfPath);

// The first free "請求書_000012.pdf" (then "_2", "_3", ...) in the folder.
QString newDocumentPdfPath(const QString& folder, const Document& document);
// Where the built-in PDF printer puts documents printed from the window: the documents folder.
QString defaultPdfFolder();

// One page as the printer would put it on the paper, for the preview: white paper, the texts
// measured with the screen's metrics at the given pixels per millimetre.
QImage pagePreview(const DocumentPage& page, Paper paper, double pixelsPerMm);

} // namespace vr::invoice
