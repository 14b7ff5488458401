#pragma once
#include "companions/invoice/document/document.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace vr::invoice {

// A row of ITEMS.csv that was not taken, with why, in the user's words.
struct RefusedItem {
    int line = 0; // the file line the row starts on, from 1
    QString reason;
};

struct ItemsRead {
    QList<DocumentLine> lines;
    QList<RefusedItem> refused;
    QString error; // the file is no CSV text at all (no text, NUL bytes, too many rows)
};

// The items of a document from a CSV file in UTF-8 or code page 932 (detected), with the columns
// 品名, 数量, 単価, 税率 and optionally 単位 named in a header row in any order (商品名 and 品目
// count as 品名); without a header row the columns are taken in that order. Amounts read as the
// editors read them; a rate is 10 or 8 in any usual form ("10%", "軽減8%"). A row whose quantity,
// unit price or rate cannot be read, whose amount does not fit the form, with a cell longer than
// a document keeps, or past the lines a document holds, is refused and named; the others are
// taken. Empty rows are passed over.
ItemsRead readItems(const QByteArray& bytes, Rounding rounding);

} // namespace vr::invoice
