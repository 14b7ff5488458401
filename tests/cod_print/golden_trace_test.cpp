// Every row of the cash-on-delivery layout for whole waybills, against stored traces: each
// waybills/NAME.waybill is printed with the fixed-pitch measurer and compared with NAME.trace.
// A missing trace, or VR_UPDATE_GOLDEN=1, writes the trace instead; review it before committing.
#include "cod/cod_kind.h"
#include "cod/print_layout.h"
#include "tests/support/golden_traces.h"

#include <QDir>

#include <gtest/gtest.h>

namespace vr::test {
namespace {

const QString waybillFolder = QDir::cleanPath(QStringLiteral(VR_TEST_DIR "/waybills"));

class GoldenTraceTest : public ::testing::TestWithParam<std::string> {};

TEST_P(GoldenTraceTest, MatchesTheStoredTrace) {
    checkGoldenTrace({cod::codKind(), cod::printLayout(), waybillFolder}, GetParam());
}

INSTANTIATE_TEST_SUITE_P(Waybills, GoldenTraceTest,
                         ::testing::ValuesIn(goldenWaybillNames(waybillFolder)),
                         [](const auto& info) { return goldenTestName(info.param); });

TEST(GoldenTraceFolderTest, HoldsWaybills) {
    EXPECT_FALSE(goldenWaybillNames(waybillFolder).empty()) << waybillFolder.toStdString();
}

} // namespace
} // namespace vr::test
