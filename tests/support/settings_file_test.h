#pragma once
// What the settings-file tests of the forms share: the file's bytes and lines, and a fixture that
// reads and writes one form's settings file in a temporary folder.
#include "core/files/cp932_lines.h"
#include "core/files/settings_layout.h"
#include "core/files/settings_reader.h"
#include "core/kind/editor_kind.h"
#include "core/model/waybill_model.h"
#include "core/text/codepage.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace vr::test {

inline QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The bytes as the whole file; a test whose input cannot be written fails here.
inline void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// The lines of a settings file, to be edited line by line (line n of the file is element n - 1).
inline QStringList settingsFileLines(const QString& path) {
    QStringList lines = text::fromCp932(fileBytes(path)).split(QStringLiteral("\r\n"));
    lines.removeLast(); // after the last line end
    return lines;
}

// One form's settings file, named fileName, in a fresh temporary folder.
class SettingsFileTest : public testing::Test {
protected:
    SettingsFileTest(const EditorKind& kind, const SettingsLayout& layout, const QString& fileName)
        : path(dir.filePath(fileName)), kind_(kind), layout_(layout) {}

    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    // A waybill as the editor starts it, with the printers P and Q and P chosen.
    std::unique_ptr<WaybillModel> freshModel() const {
        auto model = std::make_unique<WaybillModel>(kind_);
        model->setPrinters({QStringLiteral("P"), QStringLiteral("Q")}, QStringLiteral("P"));
        return model;
    }

    void writeLines(const QStringList& lines) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(cp932Lines(lines));
    }

    SettingsReadResult read(WaybillModel& model, StoredFile file, bool optionOff = false) {
        return readSettingsFile(model, path, layout_, file, optionOff);
    }

    QTemporaryDir dir;
    QString path;

private:
    const EditorKind& kind_;
    const SettingsLayout& layout_;
};

} // namespace vr::test
