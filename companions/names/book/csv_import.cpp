/*
 * Turns a parsed CSV table into address entries, and a group back into CSV. detectPlan decides
 * from the first row whether the file has a header and maps columns to parts through a table of
 * known header names. applyMap lets --map override single columns by number or by header name.
 * rowsToEntries builds one entry per row under that plan and sorts the rows into accepted entries
 * and refused rows with their line. Header names and map fields are compared after folding, which
 * makes width and case irrelevant, and fold() also ignores spaces, underscores and hyphens.
 */
#include "companions/names/book/csv_import.h"

#include <QHash>

namespace vr::names {

namespace {

// Header names as shops' spreadsheets and the order exports of online shops give them, folded
// as fold() folds them.
const QHash<QString, Part>& headerNames() {
    // Built once, on first use. Each key is normalised with NFKC and case-folded, the same two
    // steps fold() starts with, so a full-width "ＴＥＬ" in a file finds "tel". Several names lead to
    // one part.
    static const QHash<QString, Part> names = [] {
        QHash<QString, Part> map;
        auto add = [&map](Part part, std::initializer_list<const char*> texts) {
            for (const char* text : texts)
                map.insert(QString::fromUtf8(text)
                               .normalized(QString::NormalizationForm_KC)
                               .toCaseFolded(),
                           part);
        };
        add(Part::PostalCode,
            {"郵便番号", "〒", "郵便", "配送先郵便番号", "お届け先郵便番号", "送付先郵便番号",
             "届け先郵便番号", "zip", "zipcode", "postal", "postalcode", "postcode"});
        add(Part::AddressLine1,
            {"住所1", "住所", "配送先住所", "配送先住所1", "お届け先住所", "お届け先住所1",
             "送付先住所", "送付先住所1", "届け先住所", "都道府県", "配送先都道府県", "市区町村",
             "配送先市区町村", "address", "address1"});
        add(Part::AddressLine2, {"住所2", "配送先住所2", "お届け先住所2", "送付先住所2", "番地",
                                 "建物名", "配送先建物名", "address2"});
        add(Part::AddressLine3,
            {"住所3", "配送先住所3", "お届け先住所3", "送付先住所3", "会社名", "配送先会社名",
             "お届け先会社名", "部署名", "address3", "company"});
        add(Part::Name, {"氏名", "お名前", "名前", "宛名", "配送先氏名", "配送先名", "配送先お名前",
                         "お届け先氏名", "お届け先名", "お届け先お名前", "送付先氏名", "届け先氏名",
                         "姓", "名", "配送先姓", "配送先名前", "name"});
        add(Part::Phone, {"電話番号", "電話", "tel", "配送先電話番号", "お届け先電話番号",
                          "送付先電話番号", "届け先電話番号", "phone"});
        return map;
    }();
    return names;
}

QString fold(const QString& header) {
    // NFKC turns full-width letters and digits into ASCII, so "住所１" matches "住所1". Removing
    // spaces, underscores and hyphens makes "Postal Code", "postal_code" and "zip-code" match
    // "postalcode" and "zipcode".
    QString folded = header.normalized(QString::NormalizationForm_KC).toCaseFolded();
    folded.remove(u' ');
    folded.remove(u'_');
    folded.remove(u'-');
    return folded;
}

} // namespace

std::optional<Part> partForHeader(const QString& header) {
    const auto found = headerNames().constFind(fold(header));
    if (found == headerNames().constEnd())
        return std::nullopt;
    return *found;
}

std::optional<Part> partForName(const QString& name) {
    const QString folded = fold(name);
    // Captions and ids are tried first; a name that matches neither falls back to the header
    // table, so a usual header name works in --map as well.
    for (const PartColumn& column : partColumns()) {
        if (fold(column.caption) == folded || column.id == folded)
            return column.part;
    }
    return partForHeader(name);
}

ImportPlan detectPlan(const CsvTable& table) {
    ImportPlan plan;
    if (table.rows.isEmpty())
        return plan;
    const QStringList& first = table.rows.front().cells;
    // One known name anywhere in the first row makes that row a header; unknown columns of a
    // header row map to nullopt and are not taken.
    for (const QString& cell : first) {
        if (partForHeader(cell))
            plan.hasHeader = true;
    }
    if (plan.hasHeader) {
        for (const QString& cell : first)
            plan.columns.append(partForHeader(cell));
        return plan;
    }
    // Without a header, columns follow the parts' order; columns past the last part are left out,
    // because rowsToEntries stops at the plan's size.
    for (const PartColumn& column : partColumns())
        plan.columns.append(column.part);
    return plan;
}

QString applyMap(ImportPlan& plan, const CsvTable& table, const QString& mapText) {
    // A column named by a name of the first row makes that row the header.
    const QStringList header = table.rows.isEmpty() ? QStringList() : table.rows.front().cells;
    // Items apply left to right, each replacing the column's earlier part, and empty items from
    // stray commas are skipped. With "3=氏名,5=-", column 3 becomes the name and column 5 is not
    // taken.
    for (const QString& item : mapText.split(u',', Qt::SkipEmptyParts)) {
        const qsizetype equals = item.indexOf(u'=');
        // equals <= 0 catches both a missing "=" (-1) and an empty column before it (0).
        if (equals <= 0)
            return QStringLiteral("--map の指定「%1」は 列=項目 の形ではありません").arg(item);
        const QString column = item.left(equals).trimmed();
        const QString field = item.mid(equals + 1).trimmed();
        qsizetype index = -1;
        bool numeric = false;
        const int number = column.toInt(&numeric);
        // A number of 1 or more is a column counted from 1. Any other text is looked up among the
        // first row's cells, exactly as written once it is trimmed.
        if (numeric && number >= 1)
            index = number - 1;
        else if ((index = header.indexOf(column)) >= 0 && !plan.hasHeader) {
            plan.hasHeader = true;
            plan.columns.clear();
        }
        if (index < 0)
            return QStringLiteral("--map の列「%1」がありません").arg(column);
        std::optional<Part> part;
        // "-" leaves the part empty, so the column is set as not taken.
        if (field != QLatin1String("-")) {
            part = partForName(field);
            if (!part)
                return QStringLiteral("--map の項目「%1」がありません"
                                      "（郵便番号、住所1、住所2、住所3、氏名、電話番号、-）")
                    .arg(field);
        }
        // The plan grows with untaken columns up to the index, so a map may name columns past the
        // detected ones.
        while (plan.columns.size() <= index)
            plan.columns.append(std::nullopt);
        plan.columns[index] = part;
    }
    return {};
}

ImportRows rowsToEntries(const CsvTable& table, const ImportPlan& plan) {
    ImportRows result;
    // The header row is skipped when there is one. Rows are counted by table index here, while
    // refusals report each row's file line.
    for (qsizetype r = plan.hasHeader ? 1 : 0; r < table.rows.size(); ++r) {
        const CsvRow& row = table.rows[r];
        if (row.tooLong) {
            result.refused.append(
                {row.line,
                 QStringLiteral("行が長すぎます（%1文字を超えています）").arg(longestCsvRow)});
            continue;
        }
        AddressEntry entry;
        // Cells past the plan are ignored, and parts whose columns lie past the row's end stay
        // empty.
        for (qsizetype c = 0; c < row.cells.size() && c < plan.columns.size(); ++c) {
            if (!plan.columns[c])
                continue;
            const QString value = oneLine(row.cells[c]);
            if (value.isEmpty())
                continue;
            QString& target = entry[*plan.columns[c]];
            // Several columns for one part are joined in column order with that part's joinParts
            // text; separate 姓 and 名 columns both map to the name and end up in one value.
            target =
                target.isEmpty() ? value : target + partColumn(*plan.columns[c]).joinParts + value;
        }
        // Order lists often write the postal mark before the code; the form's box has no room
        // for it.
        QString& postal = entry[Part::PostalCode];
        postal.remove(u'〒');
        postal = postal.trimmed();
        bool empty = true;
        // Emptiness is judged on all cells, not only the mapped ones, so a row with text only in
        // untaken columns is refused rather than passed over.
        for (const QString& cell : row.cells)
            empty = empty && oneLine(cell).isEmpty();
        if (empty)
            continue;
        // An entry needs a name or at least one address line; a postal code or phone alone is
        // refused.
        if (entry[Part::Name].isEmpty() && entry[Part::AddressLine1].isEmpty() &&
            entry[Part::AddressLine2].isEmpty() && entry[Part::AddressLine3].isEmpty()) {
            result.refused.append({row.line, QStringLiteral("氏名も住所もありません")});
            continue;
        }
        QString problem;
        // Parts are checked in the parts' order, and only the first problem is reported for the
        // row.
        for (const PartColumn& column : partColumns()) {
            problem = valueProblem(column.part, entry[column.part]);
            if (!problem.isEmpty())
                break;
        }
        if (!problem.isEmpty()) {
            result.refused.append({row.line, problem});
            continue;
        }
        result.entries.append(entry);
    }
    return result;
}

QByteArray exportCsv(const QList<Member>& members) {
    QList<QStringList> rows;
    QStringList header;
    // One header column per part, in the same order that detectPlan assumes for a file without a
    // header.
    for (const PartColumn& column : partColumns())
        header.append(column.caption);
    rows.append(header);
    for (const Member& member : members)
        rows.append(QStringList(std::begin(member.entry.values), std::end(member.entry.values)));
    return writeCsv(rows);
}

} // namespace vr::names
