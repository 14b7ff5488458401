/*
 * Cuts texts to a character limit without splitting a surrogate pair, and builds message lists of
 * names from elided names plus a count of those left out.
 */
#include "core/text/bounded.h"

namespace vr::text {

QString cutTo(const QString& value, qsizetype most) {
    if (value.size() <= most)
        return value;
    qsizetype keep = qMax<qsizetype>(most, 0);
    // A high surrogate as the last kept unit would be half a character, so it goes too: with most
    // 3 and a pair at units 2–3, two units remain. A negative most gives an empty text.
    if (keep > 0 && value.at(keep - 1).isHighSurrogate())
        --keep;
    return value.left(keep);
}

QString boundedValue(const QString& value) {
    return cutTo(value, longestReadValue);
}

QString elided(const QString& text, qsizetype most) {
    if (text.size() <= most)
        return text;
    // One unit less leaves room for the ellipsis, so the result never exceeds most characters.
    return cutTo(text, most - 1) + QChar(0x2026);
}

QString listedNames(const QStringList& names) {
    QStringList shown;
    for (qsizetype i = 0; i < names.size() && i < namesInMessage; ++i)
        shown += elided(names[i], longestNameInMessage);
    if (names.size() > namesInMessage)
        shown += QStringLiteral("ほか %1 件").arg(names.size() - namesInMessage);
    return shown.join(QStringLiteral("\r\n"));
}

} // namespace vr::text
