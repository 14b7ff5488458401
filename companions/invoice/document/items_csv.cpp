/*
 * Reads item rows from CSV bytes into document lines. An optional header row decides which cell
 * feeds each field, and each later row is checked in turn (length, emptiness, line limit, cell
 * length, rate, amount, content) before it is taken. A failed check records the row's file line
 * and a reason in refused, then moves on; only a table-level error from the CSV reader stops the
 * whole read.
 */
#include "companions/invoice/document/items_csv.h"

#include "companions/names/book/csv_file.h"

#include <algorithm>

namespace vr::invoice {

namespace {

// Field indices, in the order columns are taken when there is no header; ColumnCount sizes the
// per-field lookup.
enum Column { Item, Quantity, UnitPrice, Rate, Unit, ColumnCount };

// Accepted header names per field, indexed by Column; the first of each list is the name an error
// message uses.
const QList<QStringList>& columnNames() {
    static const QList<QStringList> names = {
        {QStringLiteral("品名"), QStringLiteral("商品名"), QStringLiteral("品目")},
        {QStringLiteral("数量")},
        {QStringLiteral("単価")},
        {QStringLiteral("税率")},
        {QStringLiteral("単位")},
    };
    return names;
}

// The column of each header cell, or nothing when the row names none of them.
std::optional<QList<int>> headerColumns(const QStringList& cells) {
    // at[c] is the cell index of field c, and stays -1 while no cell names it.
    QList<int> at(ColumnCount, -1);
    bool any = false;
    for (qsizetype i = 0; i < cells.size(); ++i) {
        const QString cell = cells[i].trimmed();
        for (int c = 0; c < ColumnCount; ++c) {
            // The first matching cell wins, so a repeated header name leaves the earlier column in
            // place. Example: cells {"数量", "品名"} give at[Quantity] = 0 and at[Item] = 1.
            if (at[c] < 0 && columnNames()[c].contains(cell)) {
                at[c] = int(i);
                any = true;
            }
        }
    }
    // One known name is enough to make the row a header, even if others are missing; readItems
    // then checks the required ones.
    return any ? std::optional<QList<int>>(at) : std::nullopt;
}

bool allEmpty(const QStringList& cells) {
    for (const QString& cell : cells) {
        if (!cell.trimmed().isEmpty())
            return false;
    }
    return true;
}

} // namespace

ItemsRead readItems(const QByteArray& bytes, Rounding rounding) {
    ItemsRead read;
    const names::CsvTable table = names::readCsv(bytes);
    if (!table.error.isEmpty()) {
        read.error = table.error;
        return read;
    }
    // Without a header, field c is read from column c.
    QList<int> at = {Item, Quantity, UnitPrice, Rate, Unit};
    qsizetype first = 0;
    if (!table.rows.isEmpty()) {
        // Only the first row can be a header. Once it is, it is skipped; Unit may stay -1, but the
        // other four fields must be named.
        if (const auto header = headerColumns(table.rows.front().cells)) {
            at = *header;
            first = 1;
            for (int c : {Item, Quantity, UnitPrice, Rate}) {
                if (at[c] < 0) {
                    read.error = QStringLiteral("見出しの行に「%1」の列がありません")
                                     .arg(columnNames()[c].front());
                    return read;
                }
            }
        }
    }
    for (qsizetype r = first; r < table.rows.size(); ++r) {
        const names::CsvRow& row = table.rows[r];
        if (row.tooLong) {
            read.refused.append({row.line, QStringLiteral("行が長すぎます")});
            continue;
        }
        if (allEmpty(row.cells))
            continue;
        // A document holds no more (its file reads no more back): the rest are named, not lost.
        if (read.lines.size() >= mostDocumentLines) {
            read.refused.append(
                {row.line, QStringLiteral("明細は%1行までです").arg(mostDocumentLines)});
            continue;
        }
        // A missing field (-1) or a row shorter than the column gives an empty string, because
        // value() returns a default past the end.
        auto cell = [&](int c) {
            return at[c] >= 0 ? row.cells.value(at[c]).trimmed() : QString();
        };
        DocumentLine line{cell(Item), cell(Quantity), cell(Unit), cell(UnitPrice)};
        if (std::max({line.item.size(), line.quantity.size(), line.unit.size(),
                      line.unitPrice.size()}) > longestDocumentText) {
            read.refused.append(
                {row.line, QStringLiteral("%1文字を超える欄があります").arg(longestDocumentText)});
            continue;
        }
        const auto rate = readRate(cell(Rate));
        if (!rate) {
            read.refused.append(
                {row.line, QStringLiteral("税率「%1」は10か8ではありません").arg(cell(Rate))});
            continue;
        }
        line.rate = *rate;
        const LineAmount amount = lineAmount(line.quantity, line.unitPrice, rounding);
        if (amount.state == LineAmount::State::NotANumber) {
            read.refused.append(
                {row.line, QStringLiteral("数量「%1」か単価「%2」が数になっていません")
                               .arg(line.quantity, line.unitPrice)});
            continue;
        }
        if (amount.state == LineAmount::State::TooLarge) {
            read.refused.append({row.line, QStringLiteral("金額が999,999,999円を超えます")});
            continue;
        }
        // Checked last, so a note line with only an item name is kept, while a row with a quantity
        // but neither an item nor a price is refused.
        if (line.item.isEmpty() && amount.state == LineAmount::State::None) {
            read.refused.append({row.line, QStringLiteral("品名も単価もありません")});
            continue;
        }
        read.lines.append(line);
    }
    return read;
}

} // namespace vr::invoice
