#pragma once
#include <QString>

namespace vr::text {

// Half-width digits, Latin letters, symbols, blanks and katakana to their full-width forms
// (ｶﾞ becomes ガ, the blank becomes U+3000).
QString toFullWidth(const QString& text);

// Full-width forms back to half-width (full-width digits become ordinary digits).
QString toHalfWidth(const QString& text);

} // namespace vr::text
