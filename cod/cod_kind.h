#pragma once
#include "core/kind/editor_kind.h"

namespace vr::cod {

// Indexes of the groups in the cash-on-delivery tables.
enum OptionGroup { Option0 = 0, Option2 = 1, Option4 = 2, Option5 = 3 };
enum CheckGroup { Check1 = 0, Check2 = 1, Check3 = 2, Check4 = 3, Check5 = 4 };

// Fields the rules name.
enum Field {
    RemittanceAmount = 9,
    CollectionAmount = 10,
    TaxAmount = 11,
    AcceptanceYear = 26,
    AcceptanceMonth = 27,
    AcceptanceDay = 28,
};

// The cash-on-delivery editor: its identity, 40 fields, groups and amount rule.
const EditorKind& codKind();

} // namespace vr::cod
