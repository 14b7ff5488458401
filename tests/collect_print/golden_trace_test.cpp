// Every row of the freight-collect layout for whole waybills, against stored traces: each
// waybills/NAME.waybill is printed with the fixed-pitch measurer and compared with NAME.trace.
// A missing trace, or VR_UPDATE_GOLDEN=1, writes the trace instead; review it before committing.
#include "collect/collect_kind.h"
#include "collect/print_layout.h"
#include "tests/support/golden_traces.h"

#include <QDir>

#include <gtest/gtest.h>

namespace vr::test {
namespace {

const QString waybillFolder = QDir::cleanPath(QStringLiteral(VR_TEST_DIR "/waybills"));

class CollectGoldenTrace : public ::testing::TestWithParam<std::string> {};

TEST_P(CollectGoldenTrace, MatchesTheStoredTrace) {
    checkGoldenTrace({collect::collectKind(), collect::printLayout(), waybillFolder}, GetParam());
}

INSTANTIATE_TEST_SUITE_P(Waybills, CollectGoldenTrace,
                         ::testing::ValuesIn(goldenWaybillNames(waybillFolder)),
                         [](const auto& info) { return goldenTestName(info.param); });

TEST(CollectGoldenTraceFolder, HoldsWaybills) {
    EXPECT_FALSE(goldenWaybillNames(waybillFolder).empty()) << waybillFolder.toStdString();
}

} // namespace
} // namespace vr::test
