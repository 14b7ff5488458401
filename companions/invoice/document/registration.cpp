/*
 * Normalises a typed registration number: the text is narrowed to half-width, spaces and
 * hyphen-like marks are dropped, and what remains must be T or t followed by 13 ASCII digits.
 */
#include "companions/invoice/document/registration.h"

#include "core/text/width.h"

namespace vr::invoice {

namespace {

constexpr int digitCount = 13;

bool isGroupMark(QChar c) {
    return c.isSpace() || c == u'-' || c == QChar(0x2010) || c == QChar(0x2011) ||
           c == QChar(0x2012) || c == QChar(0x2013) || c == QChar(0x2212) || c == QChar(0x30FC) ||
           c == QChar(0xFF70);
}

} // namespace

RegistrationNumber readRegistrationNumber(const QString& typed) {
    QString kept;
    for (QChar c : text::toHalfWidth(typed)) {
        if (!isGroupMark(c))
            kept += c;
    }
    if (kept.isEmpty())
        return {};
    // Example: "t 1234-5678-90123" strips to 14 characters and passes, then leaves as
    // "T1234567890123".
    if (kept.size() != 1 + digitCount || kept[0].toUpper() != u'T')
        return {RegistrationNumber::Form::Invalid};
    for (qsizetype i = 1; i < kept.size(); ++i) {
        if (kept[i] < u'0' || kept[i] > u'9')
            return {RegistrationNumber::Form::Invalid};
    }
    kept[0] = u'T';
    return {RegistrationNumber::Form::Valid, kept};
}

} // namespace vr::invoice
