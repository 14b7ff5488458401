// Every row of the ordinary layout for whole waybills, against stored traces: each
// waybills/NAME.waybill is printed with the fixed-pitch measurer and compared with NAME.trace.
// A missing trace, or VR_UPDATE_GOLDEN=1, writes the trace instead; review it before committing.
#include "ordinary/ordinary_kind.h"
#include "ordinary/print_layout.h"
#include "tests/support/golden_traces.h"

#include <QDir>

#include <gtest/gtest.h>

namespace vr::test {
namespace {

const QString waybillFolder = QDir::cleanPath(QStringLiteral(VR_TEST_DIR "/waybills"));

class OrdinaryGoldenTrace : public ::testing::TestWithParam<std::string> {};

TEST_P(OrdinaryGoldenTrace, MatchesTheStoredTrace) {
    checkGoldenTrace({ordinary::ordinaryKind(), ordinary::printLayout(), waybillFolder},
                     GetParam());
}

INSTANTIATE_TEST_SUITE_P(Waybills, OrdinaryGoldenTrace,
                         ::testing::ValuesIn(goldenWaybillNames(waybillFolder)),
                         [](const auto& info) { return goldenTestName(info.param); });

TEST(OrdinaryGoldenTraceFolder, HoldsWaybills) {
    EXPECT_FALSE(goldenWaybillNames(waybillFolder).empty()) << waybillFolder.toStdString();
}

} // namespace
} // namespace vr::test
