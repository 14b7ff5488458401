/*
 * Reads CSV bytes into rows and writes rows back out as CSV. readCsvFile reads the file within
 * largestCsvFile and turns each kind of read failure into an error text. readCsv refuses NUL
 * bytes, chooses UTF-8 or code page 932, decodes the bytes and hands the text to parse. parse
 * splits the text into rows of cells and keeps each row's starting line, the row-count limit and
 * the row-length limit. writeCsv goes the other way and produces quoted UTF-8 with the byte-order
 * mark.
 */
#include "companions/names/book/csv_file.h"

#include "core/text/codepage.h"
#include "core/base/whole_file.h"

#include <QStringDecoder>

namespace vr::names {

namespace {

const QByteArray utf8Bom("\xEF\xBB\xBF");

bool decodeUtf8(const QByteArray& bytes, QString& text) {
    // Stateless, so the error flag reflects only these bytes; any invalid sequence makes the
    // decode fail, and detection then falls back to code page 932.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    text = decoder.decode(bytes);
    return !decoder.hasError();
}

bool decodeCp932(const QByteArray& bytes, QString& text) {
    text = text::fromCp932(bytes);
    // Bytes the code page does not know come back as substitutes.
    return !text.contains(QChar(0xFFFD)) && !text.contains(QChar(0x1A));
}

// RFC 4180 by hand: Qt has no CSV reader, and the rows must carry the line they start on and
// stay bounded in length, which a generic reader would not give.
void parse(const QString& text, CsvTable& table) {
    CsvRow row{1, {}, false};
    QString cell;
    qsizetype rowLength = 0;
    int line = 1;
    bool quoted = false;
    bool cellStarted = false;
    // A too-long row keeps no cells, so its cells are dropped rather than appended.
    auto endCell = [&] {
        if (!row.tooLong)
            row.cells.append(cell);
        cell.clear();
        cellStarted = false;
    };
    auto endRow = [&] {
        endCell();
        // A blank line yields a single empty cell and is left out, while a row of only commas has
        // several empty cells and is kept: ",\n" gives two empty cells.
        const bool empty = !row.tooLong && row.cells.size() == 1 && row.cells.front().isEmpty();
        if (!empty)
            table.rows.append(row);
        row = CsvRow{line, {}, false};
        rowLength = 0;
    };
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const QChar c = text.at(i);
        // Line breaks are counted before the quote check, so a break inside a quoted cell still
        // advances the line and the next row's start line stays correct.
        if (c == u'\n')
            ++line;
        // The limit counts every character since the row began, quotes and commas included; when
        // it is first passed, the cells gathered so far are cleared. A row of 70000 characters is
        // kept as one tooLong row with no cells.
        if (++rowLength > longestCsvRow && !row.tooLong) {
            row.tooLong = true;
            row.cells.clear();
        }
        if (quoted) {
            if (c == u'"') {
                // Inside quotes a doubled quote is one literal quote, and a single quote ends the
                // quoting; characters after it, up to the next comma, join the same cell.
                if (i + 1 < size && text.at(i + 1) == u'"') {
                    cell += c;
                    ++i;
                } else {
                    quoted = false;
                }
            } else if (!row.tooLong) {
                cell += c;
            }
            continue;
        }
        // A quote opens quoting only as the first character of a cell; anywhere else it is kept as
        // an ordinary character.
        if (c == u'"' && !cellStarted && cell.isEmpty()) {
            quoted = true;
            cellStarted = true;
        } else if (c == u',') {
            endCell();
        } else if (c == u'\r' || c == u'\n') {
            // CR LF, a lone CR and a lone LF each end a row. The LF of a CR LF pair is skipped
            // here and counted here, because the check at the top of the loop only counts an LF
            // when it reads one.
            if (c == u'\r' && i + 1 < size && text.at(i + 1) == u'\n') {
                ++i;
                ++line;
            } else if (c == u'\r') {
                ++line;
            }
            endRow();
            // Stops once there is one row more than mostCsvRows, and readCsv turns that excess
            // into an error rather than keeping a cut-off table.
            if (table.rows.size() > mostCsvRows)
                return;
        } else if (!row.tooLong) {
            cell += c;
        }
    }
    // A last row without a trailing line break is still kept; an empty tail after a final break is
    // not.
    if (cellStarted || !cell.isEmpty() || !row.cells.isEmpty())
        endRow();
}

} // namespace

CsvTable readCsv(const QByteArray& bytes, CsvEncoding encoding) {
    CsvTable table;
    // NUL bytes are refused before any decoding, whichever encoding is asked for.
    if (bytes.contains('\0')) {
        table.error = QStringLiteral("NUL文字を含むため、テキストファイルとして読めません");
        return table;
    }
    QString text;
    const bool bom = bytes.startsWith(utf8Bom);
    // The byte-order mark is removed only for UTF-8 decoding; the code page 932 path decodes the
    // full bytes.
    const QByteArray body = bom ? bytes.mid(utf8Bom.size()) : bytes;
    if (encoding == CsvEncoding::Detect)
        encoding = bom || decodeUtf8(body, text) ? CsvEncoding::Utf8 : CsvEncoding::Cp932;
    table.encoding = encoding;
    // When detection chose UTF-8 by decoding, this decodes a second time into the same text; with
    // an explicit Utf8 it is the only decode.
    if (encoding == CsvEncoding::Utf8 && !decodeUtf8(body, text)) {
        table.error = QStringLiteral("UTF-8として読めない文字があります");
        return table;
    }
    if (encoding == CsvEncoding::Cp932 && !decodeCp932(bytes, text)) {
        table.error = QStringLiteral("文字コードがUTF-8でもシフトJISでもないため、"
                                     "テキストファイルとして読めません");
        return table;
    }
    parse(text, table);
    // Up to mostCsvRows rows are allowed; parse stops at one more, which is caught here and
    // becomes an error with no rows.
    if (table.rows.size() > mostCsvRows) {
        table.rows.clear();
        table.error =
            QStringLiteral("行が多すぎます（一度に取り込めるのは%1行までです）").arg(mostCsvRows);
    }
    return table;
}

CsvTable readCsvFile(const QString& path, CsvEncoding encoding) {
    const FileRead read = readWholeFile(path, largestCsvFile);
    CsvTable table;
    switch (read.result) {
    case FileReadResult::Read:
        return readCsv(read.bytes, encoding);
    case FileReadResult::Missing:
        table.error = QStringLiteral("ファイルがありません");
        break;
    case FileReadResult::NotRegular:
        table.error = QStringLiteral("通常のファイルではありません");
        break;
    case FileReadResult::Unreadable:
        table.error = QStringLiteral("ファイルを読み込めません");
        break;
    case FileReadResult::TooLarge:
        // The limit shown in megabytes: 32 MiB shows as 32.
        table.error = QStringLiteral("ファイルが大きすぎます（%1MBまで）")
                          .arg(largestCsvFile / (qint64(1024) * 1024));
        break;
    }
    return table;
}

QByteArray writeCsv(const QList<QStringList>& rows) {
    QString text;
    for (const QStringList& row : rows) {
        QStringList cells;
        for (const QString& value : row) {
            // Only cells holding a comma, quote, CR or LF are quoted; leading and trailing spaces
            // are written as they are.
            if (value.contains(u',') || value.contains(u'"') || value.contains(u'\n') ||
                value.contains(u'\r')) {
                QString quoted = value;
                quoted.replace(QStringLiteral("\""), QStringLiteral("\"\""));
                cells.append(u'"' + quoted + u'"');
            } else {
                cells.append(value);
            }
        }
        text += cells.join(u',') + QStringLiteral("\r\n");
    }
    // The byte-order mark comes before the UTF-8 text, so readCsv picks UTF-8 for this output by
    // its mark.
    return utf8Bom + text.toUtf8();
}

} // namespace vr::names
