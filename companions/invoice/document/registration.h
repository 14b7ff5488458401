#pragma once
#include <QString>

namespace vr::invoice {

// The issuer's registration number of the qualified-invoice system: "T" and 13 digits. People
// copy it from the tax office's notice with blanks or hyphens between the groups, in full-width
// letters or in lower case; those read as the same number.
struct RegistrationNumber {
    enum class Form { Empty, Valid, Invalid };
    Form form = Form::Empty;
    QString number; // "T1234567890123" when Valid, else empty
};
RegistrationNumber readRegistrationNumber(const QString& typed);

} // namespace vr::invoice
