#include "core/files/cp932_lines.h"

#include "core/text/codepage.h"

namespace vr {

namespace {
const QByteArray lineEnd = QByteArrayLiteral("\r\n");
} // namespace

QByteArray cp932Lines(const QStringList& lines) {
    QByteArray bytes;
    for (const QString& line : lines) {
        bytes += text::toCp932(line);
        bytes += lineEnd;
    }
    return bytes;
}

// The bytes are split before they are decoded: neither CR nor LF is ever part of a two-byte
// character in code page 932, so a broken character can never swallow a line end.
QStringList readCp932Lines(const QByteArray& bytes, qsizetype maxLines) {
    QStringList lines;
    qsizetype start = 0;
    const qsizetype size = bytes.size();
    // The suite ends every line it writes with CR LF, so a file without a single CR was saved by
    // a text editor that ends lines with LF alone.
    const char lineEnd = bytes.contains('\r') ? '\r' : '\n';
    while (start < size && lines.size() < maxLines) {
        qsizetype end = bytes.indexOf(lineEnd, start);
        if (end < 0)
            end = size;
        lines.append(text::fromCp932(bytes.mid(start, end - start)));
        start = end + 1;
        if (lineEnd == '\r' && end + 1 < size && bytes.at(end + 1) == '\n')
            ++start;
    }
    return lines;
}

} // namespace vr
