#pragma once
#include <QString>

namespace vr {

// Characters taken out of a text before it goes into the form's boxes.
enum class Cleaning {
    None,
    // Hyphen-like marks a postal code may be typed with ("-", "ー", "ｰ", "－", "‐"), the postal
    // mark "〒" and blanks, half- and full-width.
    PostalCode,
    // The postal-code marks and round brackets, half- and full-width, as phones are typed.
    Phone,
};

QString cleaned(const QString& text, Cleaning set);

// The marks people separate the parts of a phone or postal code with, whatever the input method
// gives: "-", "－", "‐", "ー", "ｰ".
bool isHyphenMark(QChar c);

} // namespace vr
