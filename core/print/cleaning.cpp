/*
 * Removes a whole set of marks from a text, one character at a time. Each set is a static string
 * built once on first use: the postal-code set extends the hyphen set, and the phone set extends
 * the postal-code set.
 */
#include "core/print/cleaning.h"

namespace vr {

namespace {

const QString& hyphenMarks() {
    static const QString marks = QStringLiteral("-ーｰ－‐");
    return marks;
}

const QString& postalCodeMarks() {
    static const QString marks = hyphenMarks() + QStringLiteral("〒 \u3000");
    return marks;
}

const QString& phoneMarks() {
    static const QString marks = postalCodeMarks() + QStringLiteral("(（)）");
    return marks;
}

QString without(const QString& text, const QString& marks) {
    QString kept;
    kept.reserve(text.size());
    for (QChar c : text) {
        if (!marks.contains(c)) {
            kept += c;
        }
    }
    return kept;
}

} // namespace

QString cleaned(const QString& text, Cleaning set) {
    switch (set) {
    case Cleaning::PostalCode:
        return without(text, postalCodeMarks());
    case Cleaning::Phone:
        return without(text, phoneMarks());
    case Cleaning::None:
        break;
    }
    // None leaves the text as it is.
    return text;
}

bool isHyphenMark(QChar c) {
    return hyphenMarks().contains(c);
}

} // namespace vr
