// Every row of the freight-collect layout for whole waybills, against stored traces: each
// waybills/NAME.waybill is printed with the fixed-pitch measurer and compared with NAME.trace.
// A missing trace, or VR_UPDATE_GOLDEN=1, writes the trace instead; review it before committing.
#include "collect/collect_kind.h"
#include "collect/print_layout.h"
#include "core/print/fixed_pitch_measurer.h"
#include "core/print/print_engine.h"
#include "core/print/recording_surface.h"
#include "tests/cod_print/waybill_file.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

#include <gtest/gtest.h>

#include <iostream>

namespace vr::test {
namespace {

const QString waybillFolder = QDir::cleanPath(QStringLiteral(VR_TEST_DIR "/waybills"));

std::vector<std::string> waybillNames() {
    std::vector<std::string> names;
    const QStringList files =
        QDir(waybillFolder).entryList({QStringLiteral("*.waybill")}, QDir::Files, QDir::Name);
    for (const QString& file : files) {
        names.push_back(QFileInfo(file).completeBaseName().toStdString());
    }
    return names;
}

QString traceOf(const QString& waybillPath) {
    WaybillModel model(collect::collectKind());
    const QString unreadable = applyWaybillFile(model, waybillPath);
    if (!unreadable.isEmpty()) {
        ADD_FAILURE() << "cannot apply: " << unreadable.toStdString();
    }
    const FixedPitchMeasurer measurer;
    RecordingSurface surface(measurer);
    printOneWaybill(model, collect::printLayout(), surface, measurer);
    return surface.trace();
}

class CollectGoldenTrace : public ::testing::TestWithParam<std::string> {};

TEST_P(CollectGoldenTrace, MatchesTheStoredTrace) {
    const QString name = QString::fromStdString(GetParam());
    const QString tracePath = waybillFolder + QLatin1Char('/') + name + QStringLiteral(".trace");
    const QString actual =
        traceOf(waybillFolder + QLatin1Char('/') + name + QStringLiteral(".waybill"));

    if (qgetenv("VR_UPDATE_GOLDEN") == "1" || !QFile::exists(tracePath)) {
        QSaveFile out(tracePath);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(actual.toUtf8());
        ASSERT_TRUE(out.commit());
        std::cout << "wrote " << tracePath.toStdString() << '\n';
        return;
    }
    QFile stored(tracePath);
    ASSERT_TRUE(stored.open(QIODevice::ReadOnly));
    const QStringList expectedLines = QString::fromUtf8(stored.readAll()).split(QLatin1Char('\n'));
    const QStringList actualLines = actual.split(QLatin1Char('\n'));
    // Line by line, so a failure names the first operation that moved.
    for (qsizetype i = 0; i < std::min(expectedLines.size(), actualLines.size()); ++i) {
        ASSERT_EQ(actualLines[i].toStdString(), expectedLines[i].toStdString())
            << "operation " << i + 1 << " of " << tracePath.toStdString();
    }
    EXPECT_EQ(actualLines.size(), expectedLines.size());
}

INSTANTIATE_TEST_SUITE_P(
    Waybills, CollectGoldenTrace, ::testing::ValuesIn(waybillNames()), [](const auto& info) {
        std::string name = info.param;
        std::replace_if(
            name.begin(), name.end(),
            [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
        return name;
    });

TEST(CollectGoldenTraceFolder, HoldsWaybills) {
    EXPECT_FALSE(waybillNames().empty()) << waybillFolder.toStdString();
}

} // namespace
} // namespace vr::test
