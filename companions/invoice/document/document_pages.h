#pragma once
#include "companions/invoice/document/document.h"
#include "core/print/point_mm.h"

#include <QList>
#include <QString>

namespace vr {
class PrintSurface;
class TextMeasurer;
} // namespace vr

namespace vr::invoice {

// A document's paper: A4, or A5 as a choice, which is A4 scaled down by 1/√2 so that one layout
// table serves both.
enum class Paper { A4, A5 };
struct PaperSizeMm {
    double width_mm;
    double height_mm;
};
PaperSizeMm paperSize(Paper paper);

// Where a text stands against its point: its left edge, its right edge (amounts, so that the
// digits line up), or its middle.
enum class Align { Left, Right, Centre };

// One text on a page: the point is the top of its line box; a text wider than the width limit
// (when above 0) prints shrunk to fit.
struct PlacedText {
    QString text;
    PointMm at;
    double size_pt = 10;
    Align align = Align::Left;
    double widthLimit_mm = 0;
};

struct PlacedRule {
    PointMm from;
    PointMm to;
};

struct DocumentPage {
    QList<PlacedText> texts;
    QList<PlacedRule> rules;
};

// The lines of the item table that one page holds.
inline constexpr int linesPerPage = 16;

// The document laid out on its pages (A4 millimetres, scaled for A5): title, number and date,
// recipient (its phone under the address), issuer with its registration number, the total, the
// item table (continued on as many pages as its lines need), then on the last page the qualified
// invoice's totals per rate, the remarks and, for an invoice, the due date and the account.
QList<DocumentPage> layOutDocument(const Document& document, Paper paper);

// Prints the pages with a new page between them, each text at its place and size, right-aligned
// and centred texts measured first; leaves the document open for the caller to end.
void printDocumentPages(const QList<DocumentPage>& pages, PrintSurface& surface,
                        const TextMeasurer& measurer);

// How dates and amounts read on paper: "2026年1月5日", "￥1,234,567".
QString printedDate(const QDate& date);
QString printedYen(Yen yen);
// A typed quantity or unit price as it prints: a number grouped by thousands with its decimals
// ("1,200", "1.5"), anything else as typed.
QString printedNumber(const QString& typed);

} // namespace vr::invoice
