// What every kind's waybill on paper has in common, run over the registry of kinds: the kind's
// sample waybill opens and saves again to the same bytes, and vrparcel-print --kind KIND prints it
// as the editor's own print run does, word for word at the same places.
#include "core/files/settings_reader.h"
#include "core/files/settings_writer.h"
#include "core/kind/editor_kind.h"
#include "core/model/waybill_model.h"
#include "kinds/registry.h"
#include "platform/qt/print_run.h"
#include "platform/qt/printers.h"
#include "tests/support/application_environment.h"
#include "tests/support/kind_cases.h"
#include "tests/support/pdf_words.h"
#include "tests/support/settings_file_test.h"

#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace vr::test {
namespace {

// The one application of this program, for the suites of every file.
const auto* const application = ::testing::AddGlobalTestEnvironment(new ApplicationEnvironment);

class KindPdf : public ::testing::TestWithParam<KindEntry> {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        ASSERT_NE(tables().settingsLayout, nullptr);
        ASSERT_NE(tables().printLayout, nullptr);
    }

    const EditorKind& tables() const { return GetParam().kind(); }

    QString samplePath() const {
        return QStringLiteral(VR_SOURCE_DIR "/resources/samples/") + GetParam().id +
               QStringLiteral("-sample.txt");
    }

    // The sample as opening a saved waybill gives it.
    std::unique_ptr<WaybillModel> sample() const {
        auto model = std::make_unique<WaybillModel>(tables());
        model->setPrinters(installedPrinterNames(), defaultPrinterName());
        EXPECT_EQ(readSettingsFile(*model, samplePath(), *tables().settingsLayout,
                                   StoredFile::SavedWaybill, false),
                  SettingsReadResult::Read);
        return model;
    }

    QTemporaryDir dir_;
};

// The sample names the built-in PDF printer, so that it prints on any machine.
TEST_P(KindPdf, SampleWaybillReadsAndWritesBackByteForByte) {
    const auto model = sample();
    EXPECT_EQ(model->setting(Setting::Printer), builtInPdfPrinterName());
    const QByteArray stored = fileBytes(samplePath());
    ASSERT_FALSE(stored.isEmpty()) << samplePath().toStdString();
    EXPECT_EQ(settingsFileBytes(*model, *tables().settingsLayout), stored);
}

// The headless command prints the sample as the editor's own print run does.
TEST_P(KindPdf, VrparcelPrintPrintsTheSampleAsThePrintRunDoes) {
    const QString pdf = dir_.filePath(QStringLiteral("tool.pdf"));
    QProcess tool;
    tool.start(QStringLiteral(VR_BIN_DIR "/vrparcel-print"),
               {QStringLiteral("--kind"), GetParam().id, QStringLiteral("--copies"),
                QStringLiteral("2"), QStringLiteral("--pdf"), pdf, samplePath()});
    ASSERT_TRUE(tool.waitForFinished(120000));
    EXPECT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
    const QList<PdfPage> fromTool = pdfWords(pdf);
    ASSERT_EQ(fromTool.size(), 2);

    const auto model = sample();
    const QString directPdf = dir_.filePath(QStringLiteral("direct.pdf"));
    PrintRun run(builtInPdfPrinterName(), directPdf);
    ASSERT_TRUE(run.setUp(*model));
    run.printWaybill(*model, *tables().printLayout);
    ASSERT_TRUE(run.finish());
    const QList<PdfPage> direct = pdfWords(directPdf);
    ASSERT_EQ(direct.size(), 1);
    for (const PdfPage& page : fromTool) {
        ASSERT_EQ(texts(page), texts(direct[0]));
        for (qsizetype i = 0; i < page.words.size(); ++i) {
            EXPECT_NEAR(page.words[i].x_mm, direct[0].words[i].x_mm, 0.01) << i;
            EXPECT_NEAR(page.words[i].y_mm, direct[0].words[i].y_mm, 0.01) << i;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, KindPdf, ::testing::ValuesIn(kindRegistry()), kindCaseName);

} // namespace
} // namespace vr::test
