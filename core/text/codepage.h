#pragma once
#include <QByteArray>
#include <QString>

namespace vr::text {

// Every file and message the suite trades is in the Japanese ANSI code page (code page 932).
QString fromCp932(const QByteArray& bytes);

// Characters code page 932 cannot hold become "?", as the Windows ANSI conversion does; the
// characters Windows maps by best fit (U+301C, U+2212, U+00A5, ...) map the same way here.
QByteArray toCp932(const QString& text);

// The characters of the text (whole characters, each once, in the order they first stand) that
// code page 932 cannot hold and that the files therefore store as "?".
QString charactersNotInCp932(const QString& text);

} // namespace vr::text
