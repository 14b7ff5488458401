/*
 * Checks the address book's storage layer against temporary folders. CSV bytes go through several
 * steps: readCsv parses them, detectPlan maps columns to record parts, and applyMap can override
 * that mapping. rowsToEntries then splits the rows into kept entries and refused rows, and
 * NameBook::importEntries writes the kept ones as member files. groupAsEditorsReadIt reads those
 * files back as the editors see them. Other tests cover files rejected whole, an import stopped
 * part way, member names that could leave the group folder, marking, ordering and moving members,
 * first-start folder setup, and the hand-over and sent-waybill files shared with the editors. Each
 * test builds its own root in a QTemporaryDir, so nothing carries over between tests.
 */
#include "companions/names/book/book_folders.h"
#include "companions/names/book/csv_import.h"
#include "companions/names/book/exchange.h"
#include "companions/names/book/name_book.h"
#include "core/files/address_book_files.h"
#include "core/files/cp932_lines.h"
#include "core/link/address_book.h"
#include "core/text/codepage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace vr;
using namespace vr::names;

namespace {

// Gives an empty array when the file can't be opened, so a missing file simply compares unequal to
// the expected bytes.
QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// What the editors read from every member file of the group, in name order: "■" or " ", then
// postal code|address 1|address 2|address 3|name|phone.
QStringList groupAsEditorsReadIt(const QString& folder) {
    QStringList seen;
    for (const QString& name : listGroupMembers(folder)) {
        // A member file that fails to read shows as "?" in every part, so the failure is visible
        // in the compared list instead of being skipped.
        const auto record = readMemberFile(folder + u'/' + name);
        QStringList parts;
        for (int line : {0, 1, 2, 3, 4, 6})
            parts.append(record ? record->lines[line].value_or(QString()) : QStringLiteral("?"));
        // The mark is read from the file name, not from the record.
        seen.append((isMarkedMember(name) ? QStringLiteral("■") : QStringLiteral(" ")) +
                    parts.join(u'|'));
    }
    return seen;
}

struct CsvCase {
    const char* name;
    QByteArray bytes;
    QString map;
    QStringList members;     // as groupAsEditorsReadIt gives them
    QList<int> refusedLines; // the file lines refused
};

class CsvImport : public testing::TestWithParam<CsvCase> {};

TEST_P(CsvImport, MemberFilesHoldWhatTheFileSaid) {
    const CsvCase& c = GetParam();
    QTemporaryDir root;
    CsvTable table = readCsv(c.bytes);
    // The parse error text is printed if the file is rejected.
    ASSERT_TRUE(table.error.isEmpty()) << table.error.toStdString();
    ImportPlan plan = detectPlan(table);
    // An empty map keeps the detected plan; a given one must apply with no error text.
    if (!c.map.isEmpty()) {
        ASSERT_TRUE(applyMap(plan, table, c.map).isEmpty());
    }
    const ImportRows rows = rowsToEntries(table, plan);
    QList<int> refused;
    for (const RefusedRow& row : rows.refused)
        refused.append(row.line);
    EXPECT_EQ(refused, c.refusedLines);
    NameBook book(root.path());
    ASSERT_EQ(book.importEntries(4, rows.entries, true), NameBook::ImportResult::Done);
    EXPECT_EQ(groupAsEditorsReadIt(book.groupFolder(4)), c.members);
    // Every member file is the 21-line record in code page 932 with CR LF.
    for (const QString& name : listGroupMembers(book.groupFolder(4))) {
        const QByteArray bytes = fileBytes(book.groupFolder(4) + u'/' + name);
        // Counting CR LF pairs checks the line ending and that every record has
        // addressRecordLineCount lines, however many fields were empty.
        EXPECT_EQ(bytes.count("\r\n"), addressRecordLineCount) << name.toStdString();
        // Masking with 0x0777 keeps Qt's user, group and other permission flags; 0x0600 means read
        // and write for the user only.
        EXPECT_EQ(QFileInfo(book.groupFolder(4) + u'/' + name).permissions() & 0x0777, 0x0600);
    }
}

// The UTF-8 byte order mark, put in front of the first case so the header must still be found
// after it.
const QByteArray bom("\xEF\xBB\xBF");

// Split 姓 and 名 are joined with a space ("田中 次郎"), but 都道府県 and 市区町村 are joined with nothing
// ("福岡県福岡市"). A line break inside quotes becomes one blank, and a doubled quote becomes one quote.
// The 〒 mark and its space are dropped from the postal code. A file without a known header is read
// in record order, postal code first, and every imported member comes out marked.
INSTANTIATE_TEST_SUITE_P(
    Files, CsvImport,
    testing::Values(
        CsvCase{"utf8_with_bom_and_header",
                bom + "郵便番号,住所1,住所2,氏名,電話番号\r\n100-0001,東京都千代田区,1-1,山田太郎,"
                      "03-1\r\n",
                {},
                {"■100-0001|東京都千代田区|1-1||山田太郎|03-1"},
                {}},
        CsvCase{"utf8_without_bom_lf_lines",
                "氏名,住所\n佐藤一郎,大阪市北区\n",
                {},
                {"■|大阪市北区|||佐藤一郎|"},
                {}},
        CsvCase{"cp932",
                text::toCp932(QStringLiteral("お名前,郵便番号,住所\r\n高橋,530-0001,大阪府\r\n")),
                {},
                {"■530-0001|大阪府|||高橋|"},
                {}},
        CsvCase{"quoted_comma_and_doubled_quote",
                "氏名,住所1\r\n\"山田\"\"商店\"\"\",\"港区,芝1\"\r\n",
                {},
                {"■|港区,芝1|||山田\"商店\"|"},
                {}},
        CsvCase{"line_break_inside_quotes_becomes_a_blank",
                "氏名,住所1\r\n\"鈴木\",\"新宿区\r\n新宿3\"\r\n伊藤,渋谷区\r\n",
                {},
                {"■|新宿区 新宿3|||鈴木|", "■|渋谷区|||伊藤|"},
                {}},
        CsvCase{"order_export_names",
                "注文番号,配送先郵便番号,配送先住所,配送先氏名,配送先電話番号\r\n"
                "A1,060-0001,札幌市中央区,中村,011-1\r\n",
                {},
                {"■060-0001|札幌市中央区|||中村|011-1"},
                {}},
        CsvCase{"split_name_and_prefecture_joined",
                "姓,名,都道府県,市区町村\r\n田中,次郎,福岡県,福岡市\r\n",
                {},
                {"■|福岡県福岡市|||田中 次郎|"},
                {}},
        CsvCase{"postal_mark_left_out",
                "氏名,郵便番号\r\n森,〒 980-0001\r\n",
                {},
                {"■980-0001||||森|"},
                {}},
        CsvCase{"no_header_in_record_order",
                "100-0001,東京都,1-1,,小林,03\r\n",
                {},
                {"■100-0001|東京都|1-1||小林|03"},
                {}},
        CsvCase{"map_by_column_number",
                "加藤,名古屋市\r\n",
                "1=氏名,2=住所1",
                {"■|名古屋市|||加藤|"},
                {}},
        CsvCase{"bad_rows_listed_with_their_line",
                "氏名,住所1,郵便番号\r\n,,100\r\n吉田,京都市,123-45678\r\n"
                "山本,神戸市,650\r\n𠮷野,奈良市,630\r\n,,\r\n",
                {},
                {"■650|神戸市|||山本|"},
                {2, 3, 5}}),
    [](const testing::TestParamInfo<CsvCase>& info) { return std::string(info.param.name); });

// Bytes that readCsv must reject as a whole file.
struct BadFileCase {
    const char* name;
    QByteArray bytes;
};

class BadFile : public testing::TestWithParam<BadFileCase> {};

// A rejected file gives an error text and no rows at all, never a partial table.
TEST_P(BadFile, IsToldAndNothingIsRead) {
    const CsvTable table = readCsv(GetParam().bytes);
    EXPECT_FALSE(table.error.isEmpty());
    EXPECT_TRUE(table.rows.isEmpty());
}

// nul_bytes builds the QByteArray with an explicit length so the embedded NUL is kept.
// too_many_rows repeats one line mostCsvRows + 2 times, which passes the limit whether or not the
// first line is taken as a header.
INSTANTIATE_TEST_SUITE_P(
    Files, BadFile,
    testing::Values(BadFileCase{"nul_bytes",
                                QByteArray("氏名\r\n山\0田\r\n", sizeof("氏名\r\n山\0田\r\n") - 1)},
                    BadFileCase{"binary", QByteArray("\x89PNG\r\n\x1a\n\xff\xfe\x80\x81\xfd", 13)},
                    BadFileCase{"too_many_rows", QByteArray("a,b\r\n").repeated(mostCsvRows + 2)}),
    [](const testing::TestParamInfo<BadFileCase>& info) { return std::string(info.param.name); });

TEST(CsvRow, OfOneMegabyteIsRefusedAndTheOthersStay) {
    const QByteArray bytes =
        "氏名,住所1\r\n" + QByteArray(1024 * 1024, 'x') + ",y\r\n森,仙台市\r\n";
    const CsvTable table = readCsv(bytes);
    ASSERT_TRUE(table.error.isEmpty());
    const ImportRows rows = rowsToEntries(table, detectPlan(table));
    ASSERT_EQ(rows.refused.size(), 1);
    EXPECT_EQ(rows.refused.front().line, 2);
    ASSERT_EQ(rows.entries.size(), 1);
    EXPECT_EQ(rows.entries.front()[Part::Name], QStringLiteral("森"));
}

// The progress callback returns false once 25 entries are written, and importEntries reports that
// as Stopped. The group must then read exactly as before, and the add-data folder must hold only
// Gro2, with no hidden import folder left beside it.
TEST(GroupImport, StoppedHalfWayLeavesTheGroupAsItWas) {
    QTemporaryDir root;
    NameBook book(root.path());
    AddressEntry first;
    first[Part::Name] = QStringLiteral("前田");
    ASSERT_TRUE(book.addMember(2, first, false));
    const QStringList before = groupAsEditorsReadIt(book.groupFolder(2));
    // Fifty copies of one entry, so the import must accept duplicates.
    QList<AddressEntry> many(50, first);
    EXPECT_EQ(book.importEntries(2, many, true, [](qsizetype written) { return written < 25; }),
              NameBook::ImportResult::Stopped);
    EXPECT_EQ(groupAsEditorsReadIt(book.groupFolder(2)), before);
    EXPECT_EQ(QDir(book.addDataFolder())
                  .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("Gro2")});
    // A killed import leaves its hidden folder; the next start removes it.
    ASSERT_TRUE(QDir().mkdir(book.addDataFolder() + QStringLiteral("/.Gro2.import")));
    // removeImportLeftovers deletes a hidden .GroN.import folder like one a killed import leaves
    // behind.
    book.removeImportLeftovers();
    EXPECT_FALSE(QFileInfo::exists(book.addDataFolder() + QStringLiteral("/.Gro2.import")));
    EXPECT_EQ(book.importEntries(2, many, true), NameBook::ImportResult::Done);
    // 51 is the one member added first plus the 50 imported, so the stopped run added nothing.
    EXPECT_EQ(book.members(2).size(), 51);
}

// Both writeMember and removeMember are tried with each name: parent references, either slash, an
// embedded NUL, a leading dot and the empty name must all be refused.
TEST(MemberNames, ThatWouldLeaveTheGroupFolderAreRefused) {
    QTemporaryDir root;
    NameBook book(root.path());
    ASSERT_TRUE(book.ensureGroup(1));
    AddressEntry entry;
    // A path-like name, used both for the refused explicit names and for the name addMember makes
    // up.
    entry[Part::Name] = QStringLiteral("../../etc/passwd");
    for (const QString& name :
         {QStringLiteral("../x"), QStringLiteral(".."), QStringLiteral("a/b"),
          QStringLiteral("a\\b"), QString(QStringLiteral("a") + QChar(0) + QStringLiteral("b")),
          QStringLiteral(".hidden"), QString()}) {
        EXPECT_FALSE(book.writeMember(1, name, entry)) << name.toStdString();
        EXPECT_FALSE(book.removeMember(1, name)) << name.toStdString();
    }
    // A name from the address itself never makes a path: its separators become "_".
    const auto added = book.addMember(1, entry, true);
    // addMember builds the file name from the entry itself; that name must pass isSafeMemberName
    // and be the only file in group 1.
    ASSERT_TRUE(added);
    EXPECT_TRUE(isSafeMemberName(*added));
    EXPECT_EQ(listGroupMembers(book.groupFolder(1)), QStringList{*added});
}

// Marking changes the member's file name, order is kept by member key, and group names and order
// live outside the group folders, so each folder ends up holding only its one member file.
TEST(Group, MarkMoveOrderAndNamesStayOutOfTheGroupFolders) {
    QTemporaryDir root;
    NameBook book(root.path());
    const auto group = book.addGroup(QStringLiteral("お得意様"));
    // The first group added to an empty book gets number 1.
    ASSERT_EQ(group, 1);
    AddressEntry a, b;
    a[Part::Name] = QStringLiteral("一");
    b[Part::Name] = QStringLiteral("二");
    const QString fa = *book.addMember(1, a, false);
    const QString fb = *book.addMember(1, b, true);
    // setMarked gives back the member's file name after marking; that name, not fa, is used from
    // here on.
    const auto marked = book.setMarked(1, fa, true);
    ASSERT_TRUE(marked);
    EXPECT_TRUE(isMarkedMember(*marked));
    // Keys come from Member objects built on the file names, and orderedFileNames must return the
    // files in the order set: fb, then the marked one.
    ASSERT_TRUE(book.setOrder(1, {Member{fb}.key(), Member{*marked}.key()}));
    EXPECT_EQ(book.orderedFileNames(1), (QStringList{fb, *marked}));
    EXPECT_EQ(book.groups().front().name, QStringLiteral("お得意様"));
    // With true, the member leaves group 1, which then has one member, and group 2 holds 二.
    ASSERT_TRUE(book.copyMember(1, fb, 2, true));
    EXPECT_EQ(book.members(1).size(), 1);
    EXPECT_EQ(book.members(2).front().entry[Part::Name], QStringLiteral("二"));
    // Exactly one entry per folder, hidden ones included, shows that no order or name file sits
    // next to the members.
    for (const QString& folder : {book.groupFolder(1), book.groupFolder(2)}) {
        EXPECT_EQ(
            QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).size(),
            1);
    }
    EXPECT_TRUE(book.removeGroup(2));
    EXPECT_FALSE(QFileInfo::exists(book.groupFolder(2)));
}

// prepareBookFolders returns an empty list when all is well. It must create Add_Data, its named
// subfolder and the per-user folder with owner-only 0700, plus a version marker with 0600, and a
// second call must report nothing either.
TEST(FirstStart, MakesWhatTheEditorsLookFor) {
    QTemporaryDir home;
    const BookFolders folders{QStringLiteral("/opt/vrparcel"),
                              home.path() + QStringLiteral("/.config/vrparcel"),
                              home.path() + u'/'};
    EXPECT_TRUE(prepareBookFolders(folders, 3).isEmpty());
    for (const QString& folder :
         {home.path() + QStringLiteral("/Add_Data"),
          home.path() + QStringLiteral("/Add_Data/マネリオ・ハコリオ_口座番号"),
          folders.perUserFolder}) {
        EXPECT_TRUE(QFileInfo(folder).isDir()) << folder.toStdString();
        EXPECT_EQ(QFileInfo(folder).permissions() & 0x0777, 0x0700) << folder.toStdString();
    }
    // The marker path is built from the per-user folder and the major version given, 3 here.
    const QString marker = link::versionMarkerPath(folders.perUserFolder, 3);
    EXPECT_EQ(QFileInfo(marker).permissions() & 0x0777, 0x0600);
    EXPECT_TRUE(prepareBookFolders(folders, 3).isEmpty()); // a second start changes nothing
}

// writeHandOver writes add5.sys in the per-user folder. A single hand-over reads back as mode 0,
// with the recipient's address line keeping its comma and the sender's fields under their keys.
TEST(HandOver, OneAddressWithItsSenderReadsBackAsTheEditorReadsIt) {
    QTemporaryDir perUser;
    AddressEntry to, from;
    to[Part::PostalCode] = QStringLiteral("100-0001");
    to[Part::AddressLine1] = QStringLiteral("千代田区,1");
    to[Part::Name] = QStringLiteral("山田");
    from[Part::Name] = QStringLiteral("当店");
    from[Part::AddressLine3] = QStringLiteral("2F");
    ASSERT_TRUE(writeHandOver(perUser.path(), singleHandOverLines(to, from)));
    const AddressHandOver read =
        readAddressHandOver(fileBytes(perUser.path() + QStringLiteral("/add5.sys")));
    EXPECT_EQ(read.mode, 0);
    EXPECT_EQ(read.recipient.value(AddressRecord::AddressLine1), QStringLiteral("千代田区,1"));
    EXPECT_EQ(read.recipient.value(AddressRecord::Name), QStringLiteral("山田"));
    EXPECT_EQ(read.sender.value(SenderKey::Name), QStringLiteral("当店"));
    EXPECT_EQ(read.sender.value(SenderKey::AddressLine3), QStringLiteral("2F"));

    // A group hand-over reads back as mode 2 naming folder Gro7. The order given as third argument
    // is kept in vrnamesNList.sys, ■ prefix included.
    ASSERT_TRUE(writeHandOver(perUser.path(), groupHandOverLines(7, true), {"■b", "a"}));
    const AddressHandOver group =
        readAddressHandOver(fileBytes(perUser.path() + QStringLiteral("/add5.sys")));
    EXPECT_EQ(group.mode, 2);
    EXPECT_EQ(group.groupFolderName, QStringLiteral("Gro7"));
    EXPECT_EQ(readOrderList(fileBytes(perUser.path() + QStringLiteral("/vrnamesNList.sys")), 2),
              (QStringList{"■b", "a"}));
}

// An editor's sent file: [SendData], the recipient's record lines, the sender's keyed line between
// two waybill markers, then [TextEnd], encoded by cp932Lines. The recipient's name keeps its
// comma, and the sender's name is the text after its key.
TEST(SentWaybill, FromAnEditorGivesRecipientAndSender) {
    QStringList lines{QStringLiteral("[SendData]")};
    lines += addressRecordLines("530-0001", "大阪市#", "", "", "受取人,様", "06");
    lines += {waybillMarker(), senderKeyText(SenderKey::Name) + QStringLiteral("送り主"),
              waybillMarker(), QStringLiteral("[TextEnd]")};
    const auto sent = readSentWaybill(cp932Lines(lines));
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->recipient[Part::Name], QStringLiteral("受取人,様"));
    EXPECT_EQ(sent->recipient[Part::Phone], QStringLiteral("06"));
    EXPECT_EQ(sent->sender[Part::Name], QStringLiteral("送り主"));
}

} // namespace
