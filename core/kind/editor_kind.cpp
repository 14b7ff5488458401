/*
 * Builds the pairs of recipient and sender fields the swap exchanges, dropping any part either
 * block lacks (index -1) and pairing address lines only up to the shorter block.
 */
#include "core/kind/editor_kind.h"

namespace vr {

QList<std::pair<int, int>> EditorKind::swapPairs() const {
    const AddressBlock& to = roles.recipient;
    const AddressBlock& from = roles.sender;
    QList<std::pair<int, int>> pairs;
    auto pair = [&pairs](int a, int b) {
        if (a >= 0 && b >= 0)
            pairs.append({a, b});
    };
    pair(to.postalCode, from.postalCode);
    for (qsizetype i = 0; i < qMin(to.addressLines.size(), from.addressLines.size()); ++i)
        pair(to.addressLines[i], from.addressLines[i]);
    pair(to.name, from.name);
    pair(to.phone, from.phone);
    return pairs;
}

} // namespace vr
