#pragma once
#include <QString>

namespace vr {

// An amount as the amount reading takes it, in plain half-width digits: "¥12,000" gives "12000",
// "５００００" gives "50000", "-200" stays "-200". A text that is no number ("1.5万", "abc")
// gives nothing: a digit box never holds a wrong value.
QString printedAmount(const QString& typed);

} // namespace vr
