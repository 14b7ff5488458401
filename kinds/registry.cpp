#include "kinds/registry.h"

#include "cod/cod_kind.h"
#include "collect/collect_kind.h"
#include "ordinary/ordinary_kind.h"

namespace vr {

const QList<KindEntry>& kindRegistry() {
    static const QList<KindEntry> kinds{
        {QStringLiteral("cod"), QStringLiteral("vrparceld"), QStringLiteral("代金引換"),
         &cod::codKind},
        {QStringLiteral("ordinary"), QStringLiteral("vrparcela"), QStringLiteral("普通"),
         &ordinary::ordinaryKind},
        {QStringLiteral("collect"), QStringLiteral("vrparcelc"), QStringLiteral("着払"),
         &collect::collectKind},
    };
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
