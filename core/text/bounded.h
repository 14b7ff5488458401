#pragma once
#include <QString>
#include <QStringList>

namespace vr::text {

// No field of a waybill holds anywhere near this many characters. A value read from a file that
// another program wrote is cut here on reading, so that a damaged file (one line of megabytes)
// never reaches a field, a message or a printed page.
inline constexpr qsizetype longestReadValue = 256;

// A message box lists at most this many names, then "ほか N 件": a screenful.
inline constexpr qsizetype namesInMessage = 15;
// A name in a message is cut to this many characters and ends with "…".
inline constexpr qsizetype longestNameInMessage = 60;

// The first `most` characters of the value; a character made of two UTF-16 units is never cut in
// two.
QString cutTo(const QString& value, qsizetype most);

// The value as read from another program's file: cut to longestReadValue.
QString boundedValue(const QString& value);

// The text cut to `most` characters, ending with "…" when it was cut.
QString elided(const QString& text, qsizetype most);

// The names one per line (CR LF between them), at most namesInMessage of them, each elided to
// longestNameInMessage, then "ほか N 件" for the ones not shown.
QString listedNames(const QStringList& names);

} // namespace vr::text
