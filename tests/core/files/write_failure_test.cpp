#include "cod/settings_layout.h"
#include "core/files/settings_writer.h"
#include "files_test_support.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include <csignal>
#include <sys/resource.h>

using namespace vr;

namespace {

// Files may grow to no more than a few bytes while this lives, as on a full disk; the write
// then fails with an error instead of a signal. Works for root too, unlike file permissions.
class FullDisk {
public:
    FullDisk() {
        getrlimit(RLIMIT_FSIZE, &saved_);
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit tiny = saved_;
        tiny.rlim_cur = 16;
        setrlimit(RLIMIT_FSIZE, &tiny);
    }
    ~FullDisk() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previousHandler_);
    }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

private:
    rlimit saved_{};
    void (*previousHandler_)(int) = nullptr;
};

class WriteFailure : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    QTemporaryDir dir;
};

TEST_F(WriteFailure, FullDiskLeavesThePreviousFileIntact) {
    const QString path = dir.filePath(QStringLiteral("yuuP_D.ini"));
    const auto previous = freshCodModel();
    ASSERT_TRUE(writeSettingsFile(*previous, path, cod::settingsLayout()));
    const QByteArray before = fileBytes(path);

    const auto changed = freshCodModel();
    changed->setField(3, QStringLiteral("山田"));
    bool written = true;
    {
        FullDisk full;
        written = writeSettingsFile(*changed, path, cod::settingsLayout());
    }
    EXPECT_FALSE(written);
    EXPECT_EQ(fileBytes(path), before);
    // No half-written temporary file is left beside it.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList({QStringLiteral("yuuP_D.ini")}));
}

TEST_F(WriteFailure, FolderThatCannotExistFails) {
    writeBytes(dir.filePath(QStringLiteral("plain file")), "x");
    const auto model = freshCodModel();
    EXPECT_FALSE(writeSettingsFile(*model, dir.filePath(QStringLiteral("plain file/yuuP_D.ini")),
                                   cod::settingsLayout()));
    EXPECT_FALSE(writeSettingsFile(*model, dir.filePath(QStringLiteral("missing/yuuP_D.ini")),
                                   cod::settingsLayout()));
    EXPECT_EQ(fileBytes(dir.filePath(QStringLiteral("plain file"))), QByteArray("x"));
    EXPECT_FALSE(QDir(dir.filePath(QStringLiteral("missing"))).exists());
}

} // namespace
