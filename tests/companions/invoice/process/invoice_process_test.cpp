// vrinvoice ended the ways a desktop ends it: the window closes the normal way, keeps the issuer's
// settings and keeps aside the document with changes not saved, asking nothing.
#include "companions/invoice/document/document_file.h"
#include "core/base/folders.h"
#include "core/base/whole_file.h"
#include "tests/support/editor_process.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>

using namespace vr;
using namespace vr::invoice;

namespace {

TEST(InvoiceProcess, EndedBySystemClosesTheWindowTheNormalWay) {
    struct Case {
        const char* name;
        int signal;
        bool unsavedAtStart;
    };
    const Case cases[] = {
        {"SIGTERM with changes not saved", SIGTERM, true},
        {"SIGHUP with nothing unsaved", SIGHUP, false},
    };
    for (const Case& c : cases) {
        const QTemporaryDir home;
        const QString perUser = home.filePath(QStringLiteral(".config/vrparcel"));
        const QString unsavedPath = unsavedDocumentPath(perUser);
        Document typed;
        typed.number = 7;
        typed.issued = QDate(2026, 1, 5);
        typed.recipient.name = QStringLiteral("髙橋商店");
        typed.lines = {{QStringLiteral("煎茶"), QStringLiteral("1"), QStringLiteral("袋"),
                        QStringLiteral("1,080"), TaxRate::Reduced}};
        // What an earlier run kept aside: the window takes it up at its start and, still
        // unsaved, keeps it aside again when it is ended.
        if (c.unsavedAtStart) {
            ASSERT_TRUE(ensurePerUserFolder(perUser)) << c.name;
            ASSERT_TRUE(writeWholeFile(unsavedPath, unsavedDocumentBytes({typed, 7, false})))
                << c.name;
        }

        QProcess invoice;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), home.path());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral(".config")));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.path());
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        invoice.setProcessEnvironment(env);
        invoice.start(QStringLiteral(VR_BIN_DIR "/vrinvoice"), {});
        ASSERT_TRUE(invoice.waitForStarted()) << c.name;
        ASSERT_TRUE(testing_support::waitUntil(
            [&] {
                return invoice.state() != QProcess::Running ||
                       (testing_support::catchesSigterm(invoice.processId()) &&
                        !(c.unsavedAtStart && QFile::exists(unsavedPath)));
            },
            QDeadlineTimer(30000)))
            << c.name;
        ASSERT_EQ(invoice.state(), QProcess::Running) << c.name;
        ::kill(pid_t(invoice.processId()), c.signal);
        // A question on screen would keep it running: it ends by itself.
        ASSERT_TRUE(invoice.waitForFinished(20000)) << c.name;
        EXPECT_EQ(invoice.exitStatus(), QProcess::NormalExit) << c.name;
        EXPECT_EQ(invoice.exitCode(), 0) << c.name;

        // The close kept the settings, its owner's alone.
        EXPECT_EQ(QFile::permissions(settingsPath(perUser)),
                  QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser)
            << c.name;
        const FileRead kept = readWholeFile(unsavedPath);
        if (!c.unsavedAtStart) {
            EXPECT_EQ(kept.result, FileReadResult::Missing) << c.name;
            continue;
        }
        ASSERT_EQ(kept.result, FileReadResult::Read) << c.name;
        const auto unsaved = readUnsavedDocument(kept.bytes, {});
        ASSERT_TRUE(unsaved.has_value()) << c.name;
        EXPECT_EQ(unsaved->savedNumber, 7) << c.name;
        EXPECT_EQ(unsaved->document.number, 7) << c.name;
        EXPECT_EQ(unsaved->document.recipient.name, QStringLiteral("髙橋商店")) << c.name;
        ASSERT_EQ(unsaved->document.lines.size(), 1) << c.name;
        EXPECT_EQ(unsaved->document.lines[0].unitPrice, QStringLiteral("1,080")) << c.name;
    }
}

} // namespace
