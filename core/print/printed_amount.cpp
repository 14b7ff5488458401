#include "core/print/printed_amount.h"

#include "core/text/numbers.h"

namespace vr {

namespace {

// Whether the amount rule finds a number at the start: an optional sign, then a digit or a
// point and a digit, in half- or full-width, blanks, tabs and line feeds skipped as it skips them.
bool startsWithNumber(const QString& text) {
    QString kept;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == u' ' || u == u'\t' || u == u'\n') {
            continue;
        }
        // Full-width digits, signs and point read as their half-width forms.
        kept += (u >= 0xFF0B && u <= 0xFF19) ? QChar(char16_t(u - 0xFF00 + 0x20)) : c;
        if (kept.size() == 3) {
            break;
        }
    }
    qsizetype i = 0;
    if (i < kept.size() && (kept[i] == u'+' || kept[i] == u'-')) {
        ++i;
    }
    if (i < kept.size() && kept[i] == u'.') {
        ++i;
    }
    return i < kept.size() && kept[i] >= u'0' && kept[i] <= u'9';
}

} // namespace

QString printedAmount(const QString& typed) {
    if (!startsWithNumber(typed)) {
        return typed;
    }
    return text::plainDecimal(text::amountValue(typed));
}

} // namespace vr
