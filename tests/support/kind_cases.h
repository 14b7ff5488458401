#pragma once
// Tests that run once per waybill kind take their cases from the registry of kinds, so that a new
// kind is checked by each of them without a line of its own:
//   INSTANTIATE_TEST_SUITE_P(EveryKind, Suite, ::testing::ValuesIn(kindRegistry()), kindCaseName);
#include "kinds/registry.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace vr {

// A failure message names the kind instead of dumping the case's bytes.
inline void PrintTo(const KindEntry& entry, std::ostream* out) {
    *out << entry.id.toStdString();
}

// A case is named after its kind's id: "cod", "ordinary", "collect".
inline std::string kindCaseName(const ::testing::TestParamInfo<KindEntry>& info) {
    return info.param.id.toStdString();
}

} // namespace vr
