/*
 * Golden-trace checks for printed waybills: each .waybill file in a form's folder is loaded into a
 * model, printed onto a recording surface with a fixed-pitch measurer, and its trace is compared
 * with the .trace file of the same name beside it. goldenWaybillNames lists the files in name
 * order, goldenTestName turns each name into a test name, and checkGoldenTrace runs one. A missing
 * trace, or VR_UPDATE_GOLDEN set to 1, writes the trace instead of comparing.
 */
#include "tests/support/golden_traces.h"

#include "core/model/waybill_model.h"
#include "core/print/fixed_pitch_measurer.h"
#include "core/print/print_engine.h"
#include "core/print/recording_surface.h"
#include "tests/support/waybill_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <iostream>

namespace vr::test {
namespace {

QString traceOf(const GoldenTraceForm& form, const QString& waybillPath) {
    WaybillModel model(form.kind);
    const QString unreadable = applyWaybillFile(model, waybillPath);
    // A file that cannot be applied is a non-fatal failure; the trace of what the model then holds
    // is still returned.
    if (!unreadable.isEmpty()) {
        ADD_FAILURE() << "cannot apply: " << unreadable.toStdString();
    }
    const FixedPitchMeasurer measurer;
    RecordingSurface surface(measurer);
    printOneWaybill(model, form.layout, surface, measurer);
    return surface.trace();
}

} // namespace

std::vector<std::string> goldenWaybillNames(const QString& folder) {
    std::vector<std::string> names;
    const QStringList files =
        QDir(folder).entryList({QStringLiteral("*.waybill")}, QDir::Files, QDir::Name);
    for (const QString& file : files) {
        // completeBaseName drops only the last suffix, so "a.b.waybill" gives "a.b".
        names.push_back(QFileInfo(file).completeBaseName().toStdString());
    }
    return names;
}

std::string goldenTestName(const std::string& waybillName) {
    std::string name = waybillName;
    // Each character that is not a letter or digit becomes an underscore, so "cod-2 kg" gives
    // "cod_2_kg".
    std::replace_if(
        name.begin(), name.end(),
        [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
    return name;
}

void checkGoldenTrace(const GoldenTraceForm& form, const std::string& waybillName) {
    const QString name = QString::fromStdString(waybillName);
    const QString tracePath = form.folder + QLatin1Char('/') + name + QStringLiteral(".trace");
    const QString actual =
        traceOf(form, form.folder + QLatin1Char('/') + name + QStringLiteral(".waybill"));

    if (qgetenv("VR_UPDATE_GOLDEN") == "1" || !QFile::exists(tracePath)) {
        // QSaveFile replaces the trace only on commit, so a failed write leaves the old file
        // whole.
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
    // The loop compares only the shared lines, so extra or missing lines at the end show up here
    // as a count mismatch.
    EXPECT_EQ(actualLines.size(), expectedLines.size());
}

} // namespace vr::test
