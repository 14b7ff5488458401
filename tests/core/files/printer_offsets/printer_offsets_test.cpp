// The file of offsets per printer: each printer's last offsets come back, a printer remembered
// again replaces its line, the file is private and a damaged line is passed over.
#include "core/files/cp932_lines.h"
#include "core/files/printer_offsets.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace vr;

namespace {

TEST(PrinterOffsetsFile, RemembersEachPrintersLastOffsetsPrivately) {
    QTemporaryDir home;
    const QString path = printerOffsetsPath(home.path(), QStringLiteral("yuuP_D.ini"));
    EXPECT_TRUE(path.endsWith(QStringLiteral("/yuuP_D_offsets.txt")));
    EXPECT_FALSE(offsetsOfPrinter(path, QStringLiteral("PDFファイル")));

    ASSERT_TRUE(rememberPrinterOffsets(path, {QStringLiteral("PDFファイル"), "1.5", "-2"}));
    ASSERT_TRUE(rememberPrinterOffsets(path, {QStringLiteral("waybill_custom"), "0", "3"}));
    ASSERT_TRUE(rememberPrinterOffsets(path, {QStringLiteral("PDFファイル"), "0.5", "-2"}));

    EXPECT_EQ(offsetsOfPrinter(path, QStringLiteral("PDFファイル")),
              (PrinterOffsets{QStringLiteral("PDFファイル"), "0.5", "-2"}));
    EXPECT_EQ(offsetsOfPrinter(path, QStringLiteral("waybill_custom")),
              (PrinterOffsets{QStringLiteral("waybill_custom"), "0", "3"}));
    EXPECT_EQ(readPrinterOffsets(path).size(), 2);
    struct stat st {};
    ASSERT_EQ(stat(QFile::encodeName(path).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(),
              cp932Lines({QStringLiteral("PDFファイル\t0.5\t-2"), "waybill_custom\t0\t3"}));
}

TEST(PrinterOffsetsFile, PassesOverLinesItCannotRead) {
    QTemporaryDir home;
    const QString path = home.filePath(QStringLiteral("yuuP04_offsets.txt"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("no tabs here\r\n\t1\t2\r\nA\t1\r\nB\t1\t2\t3\r\nC\t4\t5\r\n");
    file.close();
    const QList<PrinterOffsets> read = readPrinterOffsets(path);
    ASSERT_EQ(read.size(), 1);
    EXPECT_EQ(read[0], (PrinterOffsets{"C", "4", "5"}));
    // A name with a TAB would make a line of four parts: it is not remembered.
    EXPECT_FALSE(rememberPrinterOffsets(path, {QStringLiteral("a\tb"), "1", "1"}));
    EXPECT_EQ(readPrinterOffsets(path).size(), 1);
}

} // namespace
