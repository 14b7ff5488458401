/*
 * Prints an amount as the digits the amount reading gives.
 */
#include "core/print/printed_amount.h"

#include "core/text/numbers.h"

namespace vr {

QString printedAmount(const QString& typed) {
    return text::amountDigits(typed);
}

} // namespace vr
