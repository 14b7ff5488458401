// Documents on paper: the layout's places through the recording surface, a real PDF read back
// word by word with pdftotext -bbox, and vrinvoice --pdf as a process.
#include "companions/invoice/document/document_file.h"
#include "companions/invoice/document/document_pages.h"
#include "companions/invoice/print/document_print.h"
#include "core/files/cp932_lines.h"
#include "core/print/fixed_pitch_measurer.h"
#include "core/print/recording_surface.h"
#include "platform/qt/fonts.h"
#include "platform/qt/printers.h"
#include "tests/support/pdf_words.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace vr;
using namespace vr::invoice;

namespace {

// Where the layout puts the right edge of every amount of the item table and of the totals.
constexpr double amountRight_mm = 191;
constexpr double firstLineY_mm = 107.5;
constexpr double linePitch_mm = 7;

// The rows cover 3 × 1,080 at the reduced rate and a full-width "￥１，５００" at the standard rate. The
// last row is a discount with empty quantity and unit. No rounding is set, so the totals rely on
// the document's default.
Document mixedRates(DocumentKind kind) {
    Document d;
    d.kind = kind;
    d.number = 42;
    d.issued = QDate(2026, 1, 5);
    d.due = QDate(2026, 2, 4);
    d.recipient = {QStringLiteral("100-0001"),
                   QStringLiteral("東京都千代田区千代田1-1"),
                   QStringLiteral("ボレルビル3階"),
                   QStringLiteral("髙橋商店"),
                   Honorific::Onchu,
                   QStringLiteral("03-1234-5678")};
    d.issuer = {QStringLiteral("ボレル茶舗"), QStringLiteral("静岡県静岡市葵区1-2-3"),
                QStringLiteral("054-000-0000"), QStringLiteral("T1234567890123")};
    d.lines = {
        {QStringLiteral("煎茶 100g"), QStringLiteral("3"), QStringLiteral("袋"),
         QStringLiteral("1,080"), TaxRate::Reduced},
        {QStringLiteral("湯のみ"), QStringLiteral("2"), QStringLiteral("個"),
         QStringLiteral("￥１，５００"), TaxRate::Standard},
        {QStringLiteral("ほうじ茶"), QStringLiteral("1"), QStringLiteral("袋"),
         QStringLiteral("755"), TaxRate::Reduced},
        {QStringLiteral("値引き"), QStringLiteral(""), QStringLiteral(""), QStringLiteral("-105"),
         TaxRate::Standard},
    };
    d.remarks = QStringLiteral("いつもありがとうございます。");
    d.bankAccount = QStringLiteral("00120‐7‐1234567‐ボレルチャホ");
    return d;
}

// Line amounts 3,240 / 3,000 / 755 / -105; 10%: 2,895 tax 289; 8%: 3,995 tax 319.
const QStringList lineAmounts = {QStringLiteral("3,240"), QStringLiteral("3,000"),
                                 QStringLiteral("755"), QStringLiteral("-105")};

// The suite sets up one QGuiApplication that lasts for the whole process. It uses the offscreen
// platform unless QT_QPA_PLATFORM is already set. Each test gets its own temporary folder in dir_.
class InvoicePrint : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        // The static argc and argv stay valid for as long as the static application exists, which
        // QGuiApplication requires.
        static int argc = 1;
        static char name[] = "test_invoice_print";
        static char* argv[] = {name, nullptr};
        static QGuiApplication app(argc, argv);
        // Substitute fonts are installed after the application exists and before any document is
        // printed or previewed.
        installFontSubstitutes();
    }
    QTemporaryDir dir_;
};

// pdftotext reads the full-width yen sign back as the half-width one.
QStringList wordsOf(const test::PdfPage& page) {
    QStringList words = test::texts(page);
    // Turning U+00A5 back into U+FFE5 lets the PDF checks use the same "￥7,498" string as the
    // recording-surface checks.
    for (QString& word : words)
        word.replace(QChar(0xA5), QChar(0xFFE5));
    return words;
}

// Returns the first op whose text matches exactly, or nullptr. A text drawn with extra characters
// around it is therefore not found.
const SurfaceOp* textOp(const QList<SurfaceOp>& texts, const QString& text) {
    for (const SurfaceOp& op : texts) {
        if (op.text == text)
            return &op;
    }
    return nullptr;
}

// For both paper sizes, each row's amount must end at the amount column's right edge and sit at
// its row's y. The tolerance is 1e-9, so the layout and the measurer must agree exactly.
TEST_F(InvoicePrint, AmountsEndAtTheirColumnOnTheirLine) {
    const FixedPitchMeasurer measurer;
    for (const Paper paper : {Paper::A4, Paper::A5}) {
        const double scale = paper == Paper::A5 ? 1 / std::sqrt(2.0) : 1.0;
        RecordingSurface surface(measurer);
        printDocumentPages(layOutDocument(mixedRates(DocumentKind::Invoice), paper), surface,
                           measurer);
        const QList<SurfaceOp> texts = surface.texts();
        for (qsizetype i = 0; i < lineAmounts.size(); ++i) {
            const double y = (firstLineY_mm + double(i) * linePitch_mm) * scale;
            bool found = false;
            for (const SurfaceOp& op : texts) {
                // The right edge is the op's x plus the measured width of its text at its own
                // size.
                const double width = measurer.measure({op.text}, op.size_pt).width_mm;
                found = found || (op.text == lineAmounts[i] && std::fabs(op.at.y_mm - y) < 1e-9 &&
                                  std::fabs(op.at.x_mm + width - amountRight_mm * scale) < 1e-9);
            }
            EXPECT_TRUE(found) << lineAmounts[i].toStdString() << " on line " << i;
        }
        // The totals follow from the rows: 2,895 + 3,995 = 6,890 before tax, 289 + 319 = 608 tax,
        // and 6,890 + 608 = 7,498. The taxes lose their fractions, 289.5 to 289 and 319.6 to 319.
        // The reduced rate's label is printed as "8%※".
        for (const char* total :
             {"2,895", "289", "3,995", "319", "6,890", "608", "￥7,498", "8%※", "10%"}) {
            EXPECT_NE(textOp(texts, QString::fromUtf8(total)), nullptr) << total;
        }
        EXPECT_NE(textOp(texts, QStringLiteral("登録番号 T1234567890123")), nullptr);
        // The account's non-ASCII hyphens come out as ASCII hyphens, and the last one becomes a
        // space before the name.
        EXPECT_NE(textOp(texts, QStringLiteral("お振込先　00120-7-1234567 ボレルチャホ")), nullptr);
        EXPECT_NE(textOp(texts, QStringLiteral("お支払期限　2026年2月4日")), nullptr);
    }
}

// The same content as a delivery note must print no due date and no bank account. The
// six-character registration "T12345" must leave out the registration line entirely.
TEST_F(InvoicePrint, ADeliveryNoteHasNoDueDateAndABadRegistrationIsNotPrinted) {
    Document d = mixedRates(DocumentKind::DeliveryNote);
    d.issuer.registration = QStringLiteral("T12345");
    const FixedPitchMeasurer measurer;
    RecordingSurface surface(measurer);
    printDocumentPages(layOutDocument(d, Paper::A4), surface, measurer);
    const QString trace = surface.trace();
    EXPECT_TRUE(trace.contains(QStringLiteral("\"納品書\"")));
    EXPECT_TRUE(trace.contains(QStringLiteral("下記のとおり納品いたします。")));
    EXPECT_FALSE(trace.contains(QStringLiteral("お支払期限")));
    EXPECT_FALSE(trace.contains(QStringLiteral("お振込先")));
    EXPECT_FALSE(trace.contains(QStringLiteral("登録番号")));
}

// The recipient's phone stands on a line of its own between the address and the name, at the
// address's left edge; without a phone nothing is printed there.
TEST_F(InvoicePrint, TheRecipientsPhoneStandsUnderTheAddress) {
    // The phone op is found by its "TEL " prefix and by sharing the address's x, so a "TEL " text
    // placed anywhere else does not count.
    const FixedPitchMeasurer measurer;
    struct Case {
        const char* name;
        Paper paper;
        QString phone;
    };
    const Case cases[] = {
        {"A4 with a phone", Paper::A4, QStringLiteral("03-1234-5678")},
        {"A5 with a phone", Paper::A5, QStringLiteral("03-1234-5678")},
        {"no phone", Paper::A4, QString()},
    };
    for (const Case& c : cases) {
        Document d = mixedRates(DocumentKind::Invoice);
        d.recipient.phone = c.phone;
        RecordingSurface surface(measurer);
        printDocumentPages(layOutDocument(d, c.paper), surface, measurer);
        const QList<SurfaceOp> texts = surface.texts();
        const SurfaceOp* address = textOp(texts, d.recipient.address2);
        const SurfaceOp* name = textOp(texts, QStringLiteral("髙橋商店　御中"));
        ASSERT_NE(address, nullptr) << c.name;
        ASSERT_NE(name, nullptr) << c.name;
        const SurfaceOp* phone = nullptr;
        for (const SurfaceOp& op : texts) {
            if (op.text.startsWith(QStringLiteral("TEL ")) &&
                std::fabs(op.at.x_mm - address->at.x_mm) < 1e-9)
                phone = &op;
        }
        if (c.phone.isEmpty()) {
            EXPECT_EQ(phone, nullptr) << c.name;
            continue;
        }
        ASSERT_NE(phone, nullptr) << c.name;
        EXPECT_EQ(phone->text, QStringLiteral("TEL 03-1234-5678")) << c.name;
        // Below the address line and above the name, each line clear of the next.
        const double lineHeight = measurer.measure({phone->text}, phone->size_pt).height_mm;
        EXPECT_GE(phone->at.y_mm, address->at.y_mm + lineHeight * 0.9) << c.name;
        EXPECT_LE(phone->at.y_mm + lineHeight * 0.9, name->at.y_mm) << c.name;
    }
}

// With linesPerPage + 3 rows, the checks below require a two-page layout that breaks after 品16, so
// they assume linesPerPage is 16 and the second page holds rows 17 to 19.
TEST_F(InvoicePrint, LongTablesGoOnTheNextPageAndTheTotalsOnTheLast) {
    Document d = mixedRates(DocumentKind::Invoice);
    d.lines.clear();
    for (int i = 1; i <= linesPerPage + 3; ++i)
        d.lines.append({QStringLiteral("品%1").arg(i),
                        QStringLiteral("1"),
                        {},
                        QStringLiteral("%1").arg(i * 100),
                        TaxRate::Standard});
    const QList<DocumentPage> pages = layOutDocument(d, Paper::A4);
    ASSERT_EQ(pages.size(), 2);
    auto has = [](const DocumentPage& page, const QString& text) {
        for (const PlacedText& t : page.texts) {
            if (t.text == text)
                return true;
        }
        return false;
    };
    EXPECT_TRUE(has(pages[0], QStringLiteral("品16")));
    EXPECT_FALSE(has(pages[0], QStringLiteral("品17")));
    EXPECT_TRUE(has(pages[1], QStringLiteral("品19")));
    EXPECT_TRUE(has(pages[1], QStringLiteral("2 / 2")));
    // 100 + ... + 1900 = 19,000; tax 1,900; total 20,900.
    EXPECT_TRUE(has(pages[0], QStringLiteral("￥20,900")));
    EXPECT_FALSE(has(pages[0], QStringLiteral("小計（税抜）")));
    EXPECT_TRUE(has(pages[1], QStringLiteral("小計（税抜）")));
    EXPECT_TRUE(has(pages[1], QStringLiteral("19,000")));
}

// Each case prints a real PDF through the built-in PDF printer and reads it back with pdftotext.
// The file must have mode 0600, one page, and that paper's size within 0.5 mm. Amounts must end
// within 0.5 mm of the column and lie within 2 mm of their row, because a word's bounding box does
// not sit exactly on the laid-out y.
TEST_F(InvoicePrint, ThePdfHasEveryAmountAtItsPlace) {
    struct Case {
        Paper paper;
        DocumentKind kind;
        double width_mm, height_mm;
    };
    for (const Case c : {Case{Paper::A4, DocumentKind::Invoice, 210, 297},
                         Case{Paper::A5, DocumentKind::DeliveryNote, 148, 210}}) {
        const double scale = c.paper == Paper::A5 ? 1 / std::sqrt(2.0) : 1.0;
        const QString pdf = dir_.filePath(QStringLiteral("doc.pdf"));
        const DocumentPrinted printed =
            printDocument(mixedRates(c.kind), c.paper, builtInPdfPrinterName(), pdf);
        ASSERT_TRUE(printed.printed) << printed.reason.toStdString();
        struct stat st {};
        ASSERT_EQ(::stat(QFile::encodeName(pdf).constData(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0600u);
        const QList<test::PdfPage> pages = test::pdfWords(pdf);
        ASSERT_EQ(pages.size(), 1);
        EXPECT_NEAR(pages[0].width_mm, c.width_mm, 0.5);
        EXPECT_NEAR(pages[0].height_mm, c.height_mm, 0.5);
        const QStringList words = wordsOf(pages[0]);
        for (qsizetype i = 0; i < lineAmounts.size(); ++i) {
            bool found = false;
            for (const test::PdfWord& word : pages[0].words) {
                if (word.text != lineAmounts[i] ||
                    std::fabs(word.right_mm - amountRight_mm * scale) > 0.5)
                    continue;
                found =
                    std::fabs(word.y_mm - (firstLineY_mm + double(i) * linePitch_mm) * scale) < 2.0;
            }
            EXPECT_TRUE(found) << lineAmounts[i].toStdString() << " on line " << i;
        }
        for (const char* word : {"2,895", "289", "3,995", "319", "6,890", "608", "￥7,498"}) {
            EXPECT_TRUE(words.contains(QString::fromUtf8(word))) << word;
        }
        EXPECT_TRUE(words.contains(kindCaption(c.kind)));
        EXPECT_TRUE(words.contains(QStringLiteral("T1234567890123")));
        EXPECT_TRUE(words.contains(QStringLiteral("03-1234-5678")));
        // Removing the file makes the next case write a new PDF rather than meet the previous one.
        QFile::remove(pdf);
    }
}

// A FIFO at the output path must make printing fail with a reason and must still be a FIFO
// afterwards. lstat checks the path itself, so it is not replaced by something else.
TEST_F(InvoicePrint, APdfThatCannotBeWrittenLeavesWhatWasThere) {
    const QString fifo = dir_.filePath(QStringLiteral("pipe.pdf"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const DocumentPrinted intoPipe =
        printDocument(mixedRates(DocumentKind::Invoice), Paper::A4, builtInPdfPrinterName(), fifo);
    EXPECT_FALSE(intoPipe.printed);
    EXPECT_FALSE(intoPipe.reason.isEmpty());
    struct stat st {};
    ASSERT_EQ(::lstat(QFile::encodeName(fifo).constData(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));

    // A folder with mode 0500 cannot take new files, so the earlier doc.pdf inside it must keep
    // its content "older".
    const QString locked = dir_.filePath(QStringLiteral("locked"));
    ASSERT_TRUE(QDir().mkdir(locked));
    const QString older = locked + QStringLiteral("/doc.pdf");
    {
        QFile file(older);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("older");
    }
    ::chmod(QFile::encodeName(locked).constData(), 0500);
    // The mode is put back to 0700 right after printing so that QTemporaryDir can delete the
    // folder.
    const DocumentPrinted intoLocked =
        printDocument(mixedRates(DocumentKind::Invoice), Paper::A4, builtInPdfPrinterName(), older);
    ::chmod(QFile::encodeName(locked).constData(), 0700);
    // For root, permission bits do not block writing, so the locked-folder check applies only to
    // other users.
    if (::geteuid() != 0) {
        EXPECT_FALSE(intoLocked.printed);
        QFile file(older);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), QByteArray("older"));
    }
}

// A symbolic link at the output path must be replaced by a real PDF file, and the file it pointed
// at must keep its content.
TEST_F(InvoicePrint, ALinkAtThePdfIsReplacedNotWrittenThrough) {
    const QString target = dir_.filePath(QStringLiteral("other.txt"));
    {
        QFile file(target);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("kept");
    }
    const QString pdf = dir_.filePath(QStringLiteral("link.pdf"));
    ASSERT_TRUE(QFile::link(target, pdf));
    ASSERT_TRUE(
        printDocument(mixedRates(DocumentKind::Invoice), Paper::A4, builtInPdfPrinterName(), pdf)
            .printed);
    EXPECT_FALSE(QFileInfo(pdf).isSymLink());
    QFile file(target);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("kept"));
    EXPECT_EQ(test::pdfWords(pdf).size(), 1);
}

// The preview draws the page the printer gets: paper-sized, ink at the title and at the total
// of the last amount row, none outside the printed area.
TEST_F(InvoicePrint, ThePreviewDrawsThePage) {
    // At 4 pixels per mm, the image is the paper size times 4, for example 840 × 1188 pixels on
    // A4. inkIn takes a rectangle in A4 millimetres, scales it for the paper, and counts pixels
    // with a gray value below 128.
    constexpr double pixelsPerMm = 4;
    for (const Paper paper : {Paper::A4, Paper::A5}) {
        const double scale = paper == Paper::A5 ? 1 / std::sqrt(2.0) : 1.0;
        const QImage image = pagePreview(
            layOutDocument(mixedRates(DocumentKind::Invoice), paper).front(), paper, pixelsPerMm);
        EXPECT_EQ(image.width(), int(paperSize(paper).width_mm * pixelsPerMm));
        EXPECT_EQ(image.height(), int(paperSize(paper).height_mm * pixelsPerMm));
        auto inkIn = [&](double x0, double y0, double x1, double y1) {
            int dark = 0;
            for (int y = int(y0 * scale * pixelsPerMm); y < int(y1 * scale * pixelsPerMm); ++y) {
                for (int x = int(x0 * scale * pixelsPerMm); x < int(x1 * scale * pixelsPerMm); ++x)
                    dark += qGray(image.pixel(x, y)) < 128;
            }
            return dark;
        };
        EXPECT_GT(inkIn(90, 14, 120, 24), 50);                                // 請求書
        // The rectangle covers x from 180 to 191 mm and y from the fourth row's 128.5 mm down to
        // 136 mm, where "-105" is drawn.
        EXPECT_GT(inkIn(180, firstLineY_mm + 3 * linePitch_mm, 191, 136), 5); // -105
        // The left 15 mm, down to 267.3 mm, must hold no ink at all.
        EXPECT_EQ(inkIn(0, 0, 15, 297 * 0.9), 0);                             // the left margin
    }
}

// vrinvoice --pdf as a script runs it, in a home of its own.
class InvoiceCommandLine : public InvoicePrint {
protected:
    // HOME and XDG_CONFIG_HOME point into dir_, so whatever the program keeps per user stays in
    // this test's folder; the test later opens a DocumentStore at that same folder. The wait is up
    // to 60 s. A crash returns -1, so it never matches an expected exit code.
    int run(const QStringList& arguments) {
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), dir_.path());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir_.filePath(QStringLiteral(".config")));
        process.setProcessEnvironment(env);
        process.start(QStringLiteral(VR_BIN_DIR "/vrinvoice"), arguments);
        EXPECT_TRUE(process.waitForFinished(60000));
        out_ = QString::fromUtf8(process.readAllStandardOutput());
        err_ = QString::fromUtf8(process.readAllStandardError());
        return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    }
    // A failed open is recorded as a test failure, but the path is still returned so the test can
    // go on.
    QString write(const QString& name, const QByteArray& bytes) {
        QString path = dir_.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
    QString out_, err_;
};

TEST_F(InvoiceCommandLine, ItemsAndHandOverToAPdf) {
    const QString items = write(
        QStringLiteral("items.csv"),
        cp932Lines({QStringLiteral("品名,数量,単位,単価,税率"),
                    QStringLiteral("煎茶,3,袋,\"1,080\",8"), QStringLiteral("湯のみ,2,個,1500,10%"),
                    QStringLiteral("不明,1,個,100,5"), QStringLiteral("ほうじ茶,1,袋,755,軽減")}));
    QStringList handOver(26);
    handOver[10] = QStringLiteral("26/1/5");
    handOver[16] = QStringLiteral("100-0001");
    handOver[17] = QStringLiteral("東京都千代田区");
    handOver[19] = QStringLiteral("山田#$%&花子");
    handOver[20] = QStringLiteral("090-0000-1111");
    const QString from = write(QStringLiteral("fromYP.sys"), cp932Lines(handOver));
    const QString pdf = dir_.filePath(QStringLiteral("out.pdf"));

    EXPECT_EQ(run({QStringLiteral("--pdf"), pdf, QStringLiteral("--kind"), QStringLiteral("請求書"),
                   QStringLiteral("--items"), items, QStringLiteral("--from"), from}),
              1)
        << err_.toStdString();
    EXPECT_TRUE(err_.contains(items + QStringLiteral(":4: "))) << err_.toStdString();
    const QList<test::PdfPage> pages = test::pdfWords(pdf);
    ASSERT_EQ(pages.size(), 1);
    const QStringList words = wordsOf(pages[0]);
    // 10%: 3,000 tax 300; 8%: 3,995 tax 319; total 7,614.
    for (const char* word : {"3,240", "3,000", "755", "300", "3,995", "319", "￥7,614", "山田,花子",
                             "2026年1月5日", "000001", "090-0000-1111"})
        EXPECT_TRUE(words.contains(QString::fromUtf8(word))) << word;

    // The document is kept under its number, and the next one takes the next number.
    const DocumentStore store(dir_.path() + u'/');
    ASSERT_EQ(store.list().size(), 1);
    EXPECT_EQ(store.list()[0].recipient, QStringLiteral("山田,花子"));
    // A second run with the full-width number "１" asks for a number that is already stored. It
    // must report "保存済み" and leave the stored invoice as it was, even though this run asks for a
    // delivery note.
    EXPECT_EQ(
        run({QStringLiteral("--pdf"), pdf, QStringLiteral("--kind"), QStringLiteral("納品書"),
             QStringLiteral("--items"), items, QStringLiteral("--number"), QStringLiteral("１")}),
        1);
    EXPECT_TRUE(err_.contains(QStringLiteral("保存済み"))) << err_.toStdString();
    EXPECT_EQ(store.list().size(), 1);
    EXPECT_EQ(store.list()[0].kind, DocumentKind::Invoice);
}

// Each usage or file error must exit with 2 and say why on stderr. None of these runs may create
// the PDF; only the final valid run, which exits with 0, creates it.
TEST_F(InvoiceCommandLine, UsageAndFileErrorsAreExitTwo) {
    const QString items =
        write(QStringLiteral("items.csv"), QByteArray("品名,数量,単価,税率\n箱,1,100,10\n"));
    const QString pdf = dir_.filePath(QStringLiteral("out.pdf"));
    struct Case {
        const char* name;
        QStringList arguments;
    };
    const Case cases[] = {
        {"no kind", {QStringLiteral("--pdf"), pdf, QStringLiteral("--items"), items}},
        {"unknown kind",
         {QStringLiteral("--pdf"), pdf, QStringLiteral("--kind"), QStringLiteral("見積書"),
          QStringLiteral("--items"), items}},
        {"unknown option", {QStringLiteral("--pdf"), pdf, QStringLiteral("--colour")}},
        {"missing items file",
         {QStringLiteral("--pdf"), pdf, QStringLiteral("--kind"), QStringLiteral("納品書"),
          QStringLiteral("--items"), dir_.filePath(QStringLiteral("none.csv"))}},
        {"bad number",
         {QStringLiteral("--pdf"), pdf, QStringLiteral("--kind"), QStringLiteral("納品書"),
          QStringLiteral("--items"), items, QStringLiteral("--number"), QStringLiteral("x")}},
        {"pdf folder missing",
         {QStringLiteral("--pdf"), dir_.filePath(QStringLiteral("no/out.pdf")),
          QStringLiteral("--kind"), QStringLiteral("納品書"), QStringLiteral("--items"), items}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(run(c.arguments), 2) << c.name << ": " << err_.toStdString();
        EXPECT_FALSE(err_.isEmpty()) << c.name;
    }
    EXPECT_FALSE(QFile::exists(pdf));
    EXPECT_EQ(run({QStringLiteral("--pdf"), pdf, QStringLiteral("--kind"), QStringLiteral("納品書"),
                   QStringLiteral("--items"), items}),
              0)
        << err_.toStdString();
    EXPECT_TRUE(QFile::exists(pdf));
}

} // namespace
