#pragma once
#include <QString>

namespace vr {

// Characters taken out of a text before it goes into the form's boxes.
enum class Cleaning {
    None,
    // Hyphen-like marks a postal code may be typed with: "-", "ー", "ｰ", "－", "‐".
    PostalCode,
    // The postal-code marks and round brackets, half- and full-width, as phones are typed.
    Phone,
};

QString cleaned(const QString& text, Cleaning set);

} // namespace vr
