#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace vr {

// The suite's text files: code page 932, every line ended by CR LF, the last one included.
QByteArray cp932Lines(const QStringList& lines);

// The first maxLines lines of a code page 932 file. A line ends at CR LF or at a lone CR; a lone
// LF is part of the line, since a field may hold one. A file without any CR ends its lines with
// LF alone. The last line needs no end; bytes that are not code page 932 become substitutes and
// never stop the reading.
QStringList readCp932Lines(const QByteArray& bytes, qsizetype maxLines);

} // namespace vr
