// セイカル's files: fromYP.sys as the editors write it read into a document, the documents'
// own files and folder, and ITEMS.csv of the command line.
#include "cod/cod_kind.h"
#include "companions/invoice/document/document_file.h"
#include "companions/invoice/document/items_csv.h"
#include "companions/invoice/document/waybill_hand_over.h"
#include "core/base/whole_file.h"
#include "core/files/cp932_lines.h"
#include "core/link/delivery_note.h"
#include "core/model/waybill_model.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace vr;
using namespace vr::invoice;

namespace {

// Keeps only the bytes of the read result, so the hand-over reader gets exactly what the
// delivery-note writer put on disk.
QByteArray fileBytes(const QString& path) {
    return readWholeFile(path).bytes;
}

// Gives the nine permission bits, such as 0600, or -1 when stat fails, so a file that was never
// made cannot match an expected mode.
int mode(const QString& path) {
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 0777) : -1;
}

// The model is filled the way the editor fills it: a two-digit year, a full-width day "５", a comma
// inside the second address line and a full-width space in the name. The delivery note written
// from it is then read back as a hand-over, and each field must come through unchanged.
TEST(WaybillHandOver, TheEditorsFileGivesDateAndRecipient) {
    QTemporaryDir dir;
    WaybillModel model(cod::codKind());
    const FieldRoles& roles = model.kind().roles;
    model.setField(roles.acceptanceDate.year, QStringLiteral("26"));
    model.setField(roles.acceptanceDate.month, QStringLiteral("1"));
    model.setField(roles.acceptanceDate.day, QStringLiteral("５"));
    model.setField(roles.recipient.postalCode, QStringLiteral("100-0001"));
    model.setField(roles.recipient.addressLines[0], QStringLiteral("東京都千代田区千代田1-1"));
    model.setField(roles.recipient.addressLines[1], QStringLiteral("A,B棟"));
    model.setField(roles.recipient.name, QStringLiteral("株式会社　髙橋商店"));
    model.setField(roles.recipient.phone, QStringLiteral("03-1234-5678"));
    ASSERT_TRUE(link::writeDeliveryNote(model, dir.path()));

    const WaybillHandOver handOver =
        readWaybillHandOver(fileBytes(waybillHandOverPath(dir.path())));
    EXPECT_EQ(handOver.accepted, QDate(2026, 1, 5));
    EXPECT_EQ(handOver.recipient.postalCode, QStringLiteral("100-0001"));
    EXPECT_EQ(handOver.recipient.address1, QStringLiteral("東京都千代田区千代田1-1"));
    EXPECT_EQ(handOver.recipient.address2, QStringLiteral("A,B棟"));
    EXPECT_EQ(handOver.recipient.name, QStringLiteral("株式会社　髙橋商店"));
    EXPECT_EQ(handOver.recipient.honorific, Honorific::Onchu);
    EXPECT_EQ(handOver.recipient.phone, QStringLiteral("03-1234-5678"));

    // The issue date comes from the acceptance date rather than from the passed today
    // (2026-03-01). The due date is that date plus dueDays: 2026-01-05 + 30 days = 2026-02-04.
    const Document document = documentFromHandOver(handOver, DocumentKind::Invoice, 7,
                                                   {.dueDays = 30}, QDate(2026, 3, 1));
    EXPECT_EQ(document.issued, QDate(2026, 1, 5));
    EXPECT_EQ(document.due, QDate(2026, 2, 4));
    EXPECT_EQ(document.number, 7);
}

// Each case leaves the acceptance date invalid, and the document then takes the given today as its
// issue date.
TEST(WaybillHandOver, EmptyOrShortFilesGiveToday) {
    struct Case {
        const char* name;
        QByteArray bytes;
        Honorific honorific;
        QString phone;
    };
    QStringList empty(26);
    empty[10] = QStringLiteral("//");
    QStringList person(20);
    person[10] = QStringLiteral("26/13/40");
    person[19] = QStringLiteral("山田太郎");
    QStringList longAgo(26);
    longAgo[10] = QStringLiteral("0957/12/31");
    QStringList signedYear(26);
    signedYear[10] = QStringLiteral("-24/2/29");
    QStringList endsAtPhone = person;
    endsAtPhone.append(QStringLiteral(" 03#$%&1234 "));
    const Case cases[] = {
        {"every field empty", cp932Lines(empty), Honorific::Sama, {}},
        {"no file at all", QByteArray(), Honorific::Sama, {}},
        {"no date, short file", cp932Lines(person), Honorific::Sama, {}},
        {"a year before 2000", cp932Lines(longAgo), Honorific::Sama, {}},
        {"a year with a sign", cp932Lines(signedYear), Honorific::Sama, {}},
        {"ends at the phone without CR LF", cp932Lines(endsAtPhone).chopped(2), Honorific::Sama,
         QStringLiteral("03,1234")},
    };
    for (const Case& c : cases) {
        const WaybillHandOver handOver = readWaybillHandOver(c.bytes);
        EXPECT_FALSE(handOver.accepted.isValid()) << c.name;
        EXPECT_EQ(handOver.recipient.honorific, c.honorific) << c.name;
        EXPECT_EQ(handOver.recipient.phone, c.phone) << c.name;
        const Document document =
            documentFromHandOver(handOver, DocumentKind::DeliveryNote, 1, {}, QDate(2026, 3, 1));
        EXPECT_EQ(document.issued, QDate(2026, 3, 1)) << c.name;
    }
}

// The values test the round trip: "𠮷" lies outside the Basic Multilingual Plane, the second price
// holds a full-width yen sign, and the bank account uses a non-ASCII hyphen.
Document sampleDocument() {
    Document d;
    d.kind = DocumentKind::Invoice;
    d.number = 12;
    d.issued = QDate(2026, 1, 5);
    d.due = QDate(2026, 2, 28);
    d.recipient = {QStringLiteral("100-0001"), QStringLiteral("東京都千代田区"),
                   QStringLiteral("1-1"),      QStringLiteral("𠮷野家"),
                   Honorific::Onchu,           QStringLiteral("03-1234-5678")};
    d.issuer = {QStringLiteral("ボレル商店"), QStringLiteral("大阪市"), QStringLiteral("06-1234"),
                QStringLiteral("T1234567890123")};
    d.lines = {{QStringLiteral("りんご"), QStringLiteral("3"), QStringLiteral("個"),
                QStringLiteral("120"), TaxRate::Reduced},
               {QStringLiteral("箱"),
                QStringLiteral("1"),
                {},
                QStringLiteral("￥1,000"),
                TaxRate::Standard}};
    d.remarks = QStringLiteral("いつもありがとうございます");
    d.rounding = Rounding::HalfUp;
    d.bankAccount = QStringLiteral("00120‐7‐1234567‐ボレル");
    return d;
}

// Writing the read-back document again must give byte-identical output. Text that is not JSON, and
// JSON whose top level is an array rather than an object, both give no document.
TEST(DocumentFiles, ADocumentReadsBackAsItWasSaved) {
    const Document d = sampleDocument();
    const auto back = readDocument(documentBytes(d));
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(documentBytes(*back), documentBytes(d));
    EXPECT_EQ(back->recipient.name, QStringLiteral("𠮷野家"));
    EXPECT_EQ(back->recipient.phone, QStringLiteral("03-1234-5678"));
    EXPECT_EQ(back->lines[0].rate, TaxRate::Reduced);
    EXPECT_EQ(back->rounding, Rounding::HalfUp);
    EXPECT_FALSE(readDocument("not json").has_value());
    EXPECT_FALSE(readDocument("[1,2]").has_value());
}

// A document saved before the recipient's phone was kept opens with the phone empty; one
// without an issuer takes the current one, while a document's own issuer, even an empty one,
// stays as it was sent.
TEST(DocumentFiles, AnOlderFileOpensWithWhatItHolds) {
    // The head holds neither a recipient phone nor a closing brace; each case appends its own
    // issuer member and then the "}" that closes the object.
    const QString head = QStringLiteral(R"({
        "kind": "納品書", "number": 3, "issued": "2025-12-01",
        "recipient": {"postalCode": "100-0001", "address1": "東京都千代田区", "address2": "",
                      "name": "山田太郎", "honorific": "様"},
        "lines": [{"item": "箱", "quantity": "1", "unit": "", "unitPrice": "500", "rate": 10}],
        "remarks": "", "rounding": "切り捨て")");
    // Passed to readDocument as the fallback issuer, which the cases without an object under
    // "issuer" expect to receive.
    const Issuer current{QStringLiteral("ボレル茶舗"), QStringLiteral("静岡市"),
                         QStringLiteral("054-000"), QStringLiteral("T9876543210987")};
    const Issuer own{QStringLiteral("ボレル商店"), QStringLiteral("大阪市"),
                     QStringLiteral("06-1234"), QStringLiteral("T1234567890123")};
    struct Case {
        const char* name;
        QString issuerMember;
        Issuer expected;
    };
    const Case cases[] = {
        {"its own issuer", QStringLiteral(R"(, "issuer": {"name": "ボレル商店", "address": "大阪市",
                           "phone": "06-1234", "registration": "T1234567890123"})"),
         own},
        {"no issuer", QString(), current},
        {"an issuer that is no object", QStringLiteral(R"(, "issuer": "x")"), current},
        {"an empty issuer", QStringLiteral(R"(, "issuer": {})"), Issuer{}},
    };
    for (const Case& c : cases) {
        // The same head is used in every case, so only the issuer member differs between them.
        const auto document = readDocument((head + c.issuerMember + u'}').toUtf8(), current);
        ASSERT_TRUE(document.has_value()) << c.name;
        EXPECT_EQ(document->recipient.name, QStringLiteral("山田太郎")) << c.name;
        EXPECT_TRUE(document->recipient.phone.isEmpty()) << c.name;
        EXPECT_EQ(document->issuer, c.expected) << c.name;
        ASSERT_EQ(document->lines.size(), 1) << c.name;
        EXPECT_EQ(document->lines[0].unitPrice, QStringLiteral("500")) << c.name;
    }
}

// The root ends with a slash, and the store's folder lies under it. An empty store lists nothing
// and offers number 1.
TEST(DocumentFiles, TheStoreListsByNumberInAPrivateFolder) {
    QTemporaryDir root;
    const DocumentStore store(root.path() + u'/');
    EXPECT_EQ(store.nextFreeNumber(), 1);
    EXPECT_TRUE(store.list().isEmpty());

    Document d = sampleDocument();
    // The documents are saved out of order, so the listing must sort them by number rather than by
    // save order.
    for (int number : {12, 3, 100}) {
        d.number = number;
        d.recipient.name = QStringLiteral("宛先%1").arg(number);
        ASSERT_TRUE(store.save(d));
    }
    // The folder must be readable by its owner only, and so must each saved document.
    EXPECT_EQ(mode(store.folder()), 0700);
    EXPECT_EQ(mode(store.pathOf(12)), 0600);
    // Something that is no document is passed over.
    ASSERT_TRUE(writeWholeFile(QDir(store.folder()).filePath(QStringLiteral("000050.json")), "{"));
    // Neither stray file is listed: "000050.json" does not parse, and "memo.json" has no number in
    // its name.
    ASSERT_TRUE(writeWholeFile(QDir(store.folder()).filePath(QStringLiteral("memo.json")), "{}"));

    const QList<ListedDocument> listed = store.list();
    ASSERT_EQ(listed.size(), 3);
    EXPECT_EQ(listed[0].number, 3);
    EXPECT_EQ(listed[1].number, 12);
    EXPECT_EQ(listed[2].number, 100);
    EXPECT_EQ(listed[2].recipient, QStringLiteral("宛先100"));
    EXPECT_EQ(listed[2].issued, QDate(2026, 1, 5));
    // One past the highest listed number: 100 + 1.
    EXPECT_EQ(store.nextFreeNumber(), 101);

    EXPECT_TRUE(store.remove(100));
    EXPECT_EQ(store.list().size(), 2);
    // With 100 removed, the next number is 51, not 13. The unparsable "000050.json" still counts
    // as taken even though it is not listed.
    EXPECT_EQ(store.nextFreeNumber(), 51);
}

// Settings are written under a per-user folder inside the temporary home, read back, and must keep
// the issuer, the rounding and the A5 choice.
TEST(DocumentFiles, TheIssuerIsKeptBetweenRuns) {
    QTemporaryDir home;
    const QString perUser = home.filePath(QStringLiteral("vrparcel"));
    InvoiceSettings settings;
    settings.issuer = sampleDocument().issuer;
    settings.rounding = Rounding::Up;
    settings.a5 = true;
    ASSERT_TRUE(saveSettings(settings, perUser));
    EXPECT_EQ(mode(settingsPath(perUser)), 0600);
    const InvoiceSettings back = loadSettings(perUser);
    EXPECT_EQ(back.issuer.registration, QStringLiteral("T1234567890123"));
    EXPECT_EQ(back.rounding, Rounding::Up);
    EXPECT_TRUE(back.a5);
}

// Full-width digits and leading zeros are accepted. Zero, a sign, trailing letters and a seventh
// digit are refused, while the six-digit "000012" is taken.
TEST(DocumentFiles, NumbersAreReadAsTyped) {
    EXPECT_EQ(readDocumentNumber(QStringLiteral("１２")), 12);
    EXPECT_EQ(readDocumentNumber(QStringLiteral("000012")), 12);
    EXPECT_FALSE(readDocumentNumber(QStringLiteral("0")).has_value());
    EXPECT_FALSE(readDocumentNumber(QStringLiteral("-3")).has_value());
    EXPECT_FALSE(readDocumentNumber(QStringLiteral("1234567")).has_value());
    EXPECT_FALSE(readDocumentNumber(QStringLiteral("12a")).has_value());
}

// The header names the columns in a new order. The data rows cover the forms a price can take: a
// quoted "1,200" that keeps its comma, "￥５００" in full width, an empty unit and a negative price.
// The rate column covers "8" and "10%". The blank row is skipped without being refused, leaving
// three lines.
TEST(ItemsCsv, HeaderInAnyOrderInEitherEncoding) {
    const QStringList rows = {QStringLiteral("税率,単価,品名,数量,単位"),
                              QStringLiteral("8,\"1,200\",緑茶,2,本"),
                              QStringLiteral("10%,￥５００,湯のみ,１,個"), QString(),
                              QStringLiteral("10,-100,値引き,1,")};
    // The same rows are encoded once as UTF-8 and once as CP932, and both must read the same.
    for (const QByteArray& bytes : {rows.join(QStringLiteral("\r\n")).toUtf8(), cp932Lines(rows)}) {
        const ItemsRead read = readItems(bytes, Rounding::Down);
        ASSERT_TRUE(read.error.isEmpty()) << read.error.toStdString();
        EXPECT_TRUE(read.refused.isEmpty());
        ASSERT_EQ(read.lines.size(), 3);
        EXPECT_EQ(read.lines[0].item, QStringLiteral("緑茶"));
        EXPECT_EQ(read.lines[0].unitPrice, QStringLiteral("1,200"));
        EXPECT_EQ(read.lines[0].unit, QStringLiteral("本"));
        EXPECT_EQ(read.lines[0].rate, TaxRate::Reduced);
        EXPECT_EQ(read.lines[1].rate, TaxRate::Standard);
        EXPECT_EQ(read.lines[2].unitPrice, QStringLiteral("-100"));
    }
}

TEST(ItemsCsv, BadRowsAreRefusedWithTheirLine) {
    const QByteArray bytes = QStringLiteral("品名,数量,単価,税率\n"
                                            "良い品,1,100,10\n"
                                            "税率違い,1,100,5\n"
                                            "数でない,1,1.5万,8\n"
                                            "大きすぎ,2,999999999,10\n"
                                            ",,,10\n")
                                 .toUtf8();
    const ItemsRead read = readItems(bytes, Rounding::Down);
    ASSERT_EQ(read.lines.size(), 1);
    ASSERT_EQ(read.refused.size(), 4);
    EXPECT_EQ(read.refused[0].line, 3);
    EXPECT_EQ(read.refused[1].line, 4);
    EXPECT_EQ(read.refused[2].line, 5);
    EXPECT_EQ(read.refused[3].line, 6);
    EXPECT_TRUE(read.refused[0].reason.contains(QStringLiteral("税率")));
}

// Nothing is taken that a document file would not give back: rows past the lines a document
// holds and cells longer than it keeps are refused by line, a hand-over's long field is cut.
TEST(ItemsCsv, WhatADocumentCannotHoldIsNotTaken) {
    QByteArray bytes = "品名,数量,単価,税率\n";
    for (qsizetype i = 0; i < mostDocumentLines + 2; ++i)
        bytes += i == 3 ? QString(longestDocumentText + 1, u'箱').toUtf8() + ",1,100,10\n"
                        : QByteArray("箱,1,100,10\n");
    const ItemsRead read = readItems(bytes, Rounding::Down);
    ASSERT_TRUE(read.error.isEmpty());
    EXPECT_EQ(read.lines.size(), mostDocumentLines);
    ASSERT_EQ(read.refused.size(), 2);
    EXPECT_EQ(read.refused[0].line, 5);
    EXPECT_EQ(read.refused[1].line, mostDocumentLines + 3);
    Document document;
    document.lines = read.lines;
    // The taken lines must also survive a save and a reload, so the reader never accepts more
    // lines than the file can hold.
    EXPECT_EQ(readDocument(documentBytes(document))->lines.size(), mostDocumentLines);

    // Index 19 is the recipient name. Here an overlong field is shortened to longestDocumentText
    // characters rather than refused.
    QStringList handOver(26);
    handOver[19] = QString(longestDocumentText + 500, u'山');
    const WaybillHandOver handed = readWaybillHandOver(cp932Lines(handOver));
    EXPECT_EQ(handed.recipient.name.size(), longestDocumentText);
}

// Without a header, the columns are item, quantity, unit price and rate. A header that lacks the
// rate column is an error for the whole file, and so are bytes that contain a NUL.
TEST(ItemsCsv, WithoutHeaderTheColumnsGoInTheUsualOrder) {
    const ItemsRead plain = readItems(QStringLiteral("箱,2,300,10\n").toUtf8(), Rounding::Down);
    ASSERT_EQ(plain.lines.size(), 1);
    EXPECT_EQ(plain.lines[0].quantity, QStringLiteral("2"));
    EXPECT_EQ(plain.lines[0].unitPrice, QStringLiteral("300"));
    EXPECT_FALSE(readItems(QStringLiteral("品名,数量,単価\n箱,1,1\n").toUtf8(), Rounding::Down)
                     .error.isEmpty());
    EXPECT_FALSE(readItems(QByteArray("a\0b", 3), Rounding::Down).error.isEmpty());
}

} // namespace
