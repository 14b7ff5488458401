#include "core/text/escapes.h"

namespace vr::text {

namespace {

const QString comma = QStringLiteral(",");
const QString commaEscape = QStringLiteral("#$%&");
const QString wideComma = QStringLiteral("\uFF0C");
const QString wideCommaEscape = QStringLiteral("##$$%%&&");

} // namespace

QString escapeExchange(const QString& value) {
    return QString(value).replace(comma, commaEscape);
}

QString unescapeExchange(const QString& stored) {
    return QString(stored).replace(commaEscape, comma);
}

// "##$$%%&&" holds no "#$%&", so reading the comma escape first leaves the wide one intact.
QString escapeSettings(const QString& value) {
    return escapeExchange(value).replace(wideComma, wideCommaEscape);
}

QString unescapeSettings(const QString& stored) {
    return unescapeExchange(stored).replace(wideCommaEscape, wideComma);
}

} // namespace vr::text
