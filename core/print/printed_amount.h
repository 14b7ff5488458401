#pragma once
#include <QString>

namespace vr {

// An amount as the amount rule reads it, in plain half-width digits: "12,000" gives "12000",
// "５００００" gives "50000", "-200" stays "-200". A text in which the rule finds no number
// (empty, or letters first) comes back as typed.
QString printedAmount(const QString& typed);

} // namespace vr
