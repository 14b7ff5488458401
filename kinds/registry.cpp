#include "kinds/registry.h"

#include "kinds/kind_rows.h"
// Each kind's own header, in the order of its rows.
#include "kinds/kind_headers.inc"

#include <iterator>

namespace vr {

namespace {

// Each kind's tables, in the order of kindRows.
constexpr const EditorKind& (*kindTables[])() = {
#include "kinds/kind_tables.inc"
};
static_assert(std::size(kindTables) == std::size(kindRows));

} // namespace

const QList<KindEntry>& kindRegistry() {
    static const QList<KindEntry> kinds = [] {
        QList<KindEntry> list;
        for (int i = 0; i < kindCount; ++i) {
            const KindRow& row = kindRows[i];
            list.append({QString::fromUtf8(row.id), QString::fromUtf8(row.program),
                         QString::fromUtf8(row.caption), QString::fromUtf8(row.form),
                         kindTables[i]});
        }
        return list;
    }();
    return kinds;
}

const KindEntry* findKind(const QString& id) {
    for (const KindEntry& entry : kindRegistry()) {
        if (entry.id == id)
            return &entry;
    }
    return nullptr;
}

} // namespace vr
