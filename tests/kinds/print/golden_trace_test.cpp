// Every row of every kind's layout for whole waybills, against stored traces: each
// KIND/waybills/NAME.waybill is printed with the fixed-pitch measurer and compared with NAME.trace.
// A missing trace, or VR_UPDATE_GOLDEN=1, writes the trace instead; review it before committing.
#include "core/kind/editor_kind.h"
#include "kinds/registry.h"
#include "tests/support/golden_traces.h"
#include "tests/support/kind_cases.h"

#include <QDir>

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace vr::test {
namespace {

QString waybillFolder(const KindEntry& kind) {
    return QDir::cleanPath(QStringLiteral(VR_TEST_DIR "/") + kind.id + QStringLiteral("/waybills"));
}

// One stored waybill of one kind.
struct KindWaybill {
    KindEntry kind;
    std::string waybill;
};

void PrintTo(const KindWaybill& c, std::ostream* out) {
    *out << c.kind.id.toStdString() << '/' << c.waybill;
}

// Every kind's stored waybills, kind by kind in the registry's order.
std::vector<KindWaybill> everyKindsWaybills() {
    std::vector<KindWaybill> all;
    for (const KindEntry& kind : kindRegistry()) {
        for (const std::string& name : goldenWaybillNames(waybillFolder(kind)))
            all.push_back({kind, name});
    }
    return all;
}

class GoldenTrace : public ::testing::TestWithParam<KindWaybill> {};

TEST_P(GoldenTrace, MatchesTheStoredTrace) {
    const KindEntry& kind = GetParam().kind;
    const EditorKind& tables = kind.kind();
    ASSERT_NE(tables.printLayout, nullptr) << kind.id.toStdString();
    checkGoldenTrace({tables, *tables.printLayout, waybillFolder(kind)}, GetParam().waybill);
}

// Named kind_waybill: "cod_full_waybill".
INSTANTIATE_TEST_SUITE_P(Kinds, GoldenTrace, ::testing::ValuesIn(everyKindsWaybills()),
                         [](const auto& info) {
                             return info.param.kind.id.toStdString() + '_' +
                                    goldenTestName(info.param.waybill);
                         });

// A kind without stored waybills would have no golden case at all.
class GoldenTraceFolder : public ::testing::TestWithParam<KindEntry> {};

TEST_P(GoldenTraceFolder, HoldsWaybills) {
    const QString folder = waybillFolder(GetParam());
    EXPECT_FALSE(goldenWaybillNames(folder).empty()) << folder.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Kinds, GoldenTraceFolder, ::testing::ValuesIn(kindRegistry()),
                         kindCaseName);

} // namespace
} // namespace vr::test
