/*
 * Passes ynoC.sys, the postal-code search's result, between the per-user folder and the editors.
 * Reading decodes the whole file from code page 932 and walks it with one cursor that nextField
 * moves field by field; writing quotes both values and writes one CR LF line whole through
 * writeWholeFile.
 */
#include "core/files/postal_result.h"

#include "core/files/cp932_lines.h"
#include "core/text/bounded.h"
#include "core/text/codepage.h"
#include "core/base/folders.h"
#include "core/base/whole_file.h"

#include <QDir>

namespace vr {

namespace {

bool isLineEnd(QChar c) {
    return c == QLatin1Char('\r') || c == QLatin1Char('\n');
}

// Steps past the delimiter that ends a field: one comma, or one line end (CR LF counts once).
qsizetype pastDelimiter(const QString& text, qsizetype at) {
    // At the end of the text the cursor stays put, so each further field comes back empty.
    if (at >= text.size())
        return at;
    if (text[at] == QLatin1Char(','))
        return at + 1;
    if (text[at] == QLatin1Char('\r') && at + 1 < text.size() && text[at + 1] == QLatin1Char('\n'))
        return at + 2;
    // Any other character here is a lone CR or LF, stepped over by one.
    return at + 1;
}

// The cursor is advanced in place past the field's delimiter, ready for the next call. For `
// "123",X` the blank is skipped, the field is 123 and the cursor ends on X.
QString nextField(const QString& text, qsizetype& at) {
    while (at < text.size() && (text[at] == QLatin1Char(' ') || text[at] == QLatin1Char('\t')))
        ++at;
    QString field;
    qsizetype end = at;
    if (at < text.size() && text[at] == QLatin1Char('"')) {
        const qsizetype close = text.indexOf(QLatin1Char('"'), at + 1);
        // An unclosed quote takes the rest of the text as the field and leaves the cursor at the
        // end.
        field = text.mid(at + 1, close < 0 ? -1 : close - at - 1);
        end = close < 0 ? text.size() : close + 1;
    } else {
        while (end < text.size() && text[end] != QLatin1Char(',') && !isLineEnd(text[end]))
            ++end;
        field = text.mid(at, end - at);
    }
    // After a quoted field, anything before the next comma or line end is dropped: `"12"3,X` gives
    // 12 and loses the 3.
    while (end < text.size() && text[end] != QLatin1Char(',') && !isLineEnd(text[end]))
        ++end;
    at = pastDelimiter(text, end);
    return field;
}

} // namespace

QString postalResultFileName() {
    return QStringLiteral("ynoC.sys");
}

PostalResult parsePostalResult(const QString& text) {
    qsizetype at = 0;
    PostalResult result;
    result.postalCode = vr::text::boundedValue(nextField(text, at));
    // The second call goes on from where the first left the cursor, so the two calls must stay in
    // this order.
    result.address = vr::text::boundedValue(nextField(text, at));
    return result;
}

QByteArray postalResultBytes(const PostalResult& result) {
    auto quoted = [](QString value) {
        // A double quote inside a value becomes U+201D, so that no value ends its quoted field
        // early.
        value.replace(QLatin1Char('"'), QChar(0x201D));
        return QLatin1Char('"') + value + QLatin1Char('"');
    };
    return cp932Lines({quoted(result.postalCode) + QLatin1Char(',') + quoted(result.address)});
}

bool writePostalResult(const QString& perUserFolder, const PostalResult& result) {
    // When the folder cannot be made, no write is tried.
    if (!ensurePerUserFolder(perUserFolder))
        return false;
    return writeWholeFile(QDir(perUserFolder).filePath(postalResultFileName()),
                          postalResultBytes(result));
}

std::optional<PostalResult> readPostalResult(const QString& perUserFolder) {
    const FileRead read = readWholeFile(QDir(perUserFolder).filePath(postalResultFileName()));
    if (read.result != FileReadResult::Read)
        return std::nullopt;
    return parsePostalResult(text::fromCp932(read.bytes));
}

} // namespace vr
