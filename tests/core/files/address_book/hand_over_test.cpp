// add5.sys, the member files and the order list read into the fields of every kind, and
// add5r.sys written from them.
#include "cod/cod_kind.h"
#include "collect/collect_kind.h"
#include "core/files/address_book_files.h"
#include "core/files/cp932_lines.h"
#include "core/link/address_book.h"
#include "core/model/waybill_model.h"
#include "ordinary/ordinary_kind.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace vr;

namespace {

QStringList record(const QString& postal, const QString& line1, const QString& line2,
                   const QString& line3, const QString& name, const QString& phone) {
    QStringList lines(addressRecordLineCount);
    lines[0] = postal;
    lines[1] = line1;
    lines[2] = line2;
    lines[3] = line3;
    lines[4] = name;
    lines[5] = QStringLiteral("(not used)");
    lines[6] = phone;
    return lines;
}

// Mode 0, group 3, the record, then the given lines from file line 24 on.
QByteArray singleAddress(const QStringList& record, const QStringList& tail) {
    return cp932Lines(QStringList{QStringLiteral("0"), QStringLiteral("3")} + record + tail);
}

// Opens and closes the sender section; "-----相手情報-----" does the same, as a row below shows.
const QString marker = QStringLiteral("-----送状情報-----");

struct SenderCase {
    const char* name;
    QStringList tail; // from file line 24 on
    // Expected for the cash-on-delivery editor (sender address line 3 appended to line 2).
    QString postal, line1, line2, senderName, phone;
};

// The sender fields as the settings file left them, before the import.
void fillOldSender(WaybillModel& m) {
    m.setField(cod::SenderPostalCode, QStringLiteral("9990000"));
    m.setField(cod::SenderAddress1, QStringLiteral("旧住所1"));
    m.setField(cod::SenderAddress2, QStringLiteral("旧住所2"));
    m.setField(cod::SenderName, QStringLiteral("旧送り主"));
    m.setField(cod::SenderPhone, QStringLiteral("000"));
}

} // namespace

TEST(HandOverSections, SenderFieldsOfTheCashOnDeliveryEditor) {
    const QList<SenderCase> cases = {
        {"section with name and line 3",
         {marker, QStringLiteral("(送元)お名前　:山田"), QStringLiteral("住所３　:2F"), marker},
         "9990000",
         "旧住所1",
         "旧住所2 2F",
         "山田",
         "000"},
        {"section starting at line 26",
         {QStringLiteral("x"), QStringLiteral("(送元)お名前　:無視"), marker,
          QStringLiteral("お名前　:田中"), marker},
         "9990000",
         "旧住所1",
         "旧住所2",
         "田中",
         "000"},
        {"key on the very last line is applied",
         {marker, QStringLiteral("電話番号:03-1"), QStringLiteral("郵便番号:1000001")},
         "1000001",
         "旧住所1",
         "旧住所2",
         "旧送り主",
         "03-1"},
        {"line 3 before line 2 keeps both",
         {marker, QStringLiteral("住所３　:2F"), QStringLiteral("(送元)住所２　:本町1"), marker},
         "9990000",
         "旧住所1",
         "本町1 2F",
         "旧送り主",
         "000"},
        {"either marker opens and closes",
         {QStringLiteral("-----相手情報-----"), QStringLiteral("住所１　:a#$%&b"), marker,
          QStringLiteral("お名前　:閉じた後")},
         "9990000",
         "a,b",
         "旧住所2",
         "旧送り主",
         "000"},
        {"no section: the sender stays",
         {QStringLiteral("お名前　:外")},
         "9990000",
         "旧住所1",
         "旧住所2",
         "旧送り主",
         "000"},
        {"unknown keys and lines without colon are passed over",
         {marker, QStringLiteral("受付日　:25年"), QStringLiteral("お名前"),
          QStringLiteral("お名前:半角なし"), QStringLiteral("お名前　:値:コロン"), marker},
         "9990000",
         "旧住所1",
         "旧住所2",
         "値:コロン",
         "000"},
    };
    for (const SenderCase& c : cases) {
        SCOPED_TRACE(c.name);
        WaybillModel m(cod::codKind());
        fillOldSender(m);
        // Mode 0, group 3 and a record whose postal code is "1"; only the sender is checked here.
        const AddressHandOver h = readAddressHandOver(singleAddress(
            record(QStringLiteral("1"), QString(), QString(), QString(), QString(), QString()),
            c.tail));
        link::applySender(m, h.sender);
        EXPECT_EQ(m.field(cod::SenderPostalCode), c.postal);
        EXPECT_EQ(m.field(cod::SenderAddress1), c.line1);
        EXPECT_EQ(m.field(cod::SenderAddress2), c.line2);
        EXPECT_EQ(m.field(cod::SenderName), c.senderName);
        EXPECT_EQ(m.field(cod::SenderPhone), c.phone);
    }
}

TEST(HandOverRecords, RecipientOfEveryKind) {
    const QByteArray file = singleAddress(
        record(QStringLiteral("100-0001"), QStringLiteral("東京都a#$%&b"), QStringLiteral("一丁目"),
               QStringLiteral("3F"), QStringLiteral("山田太郎"), QStringLiteral("03-1234")),
        {marker, QStringLiteral("住所３　:別館"), marker});
    const AddressHandOver h = readAddressHandOver(file);
    EXPECT_EQ(h.mode, 0);
    EXPECT_EQ(h.groupFolderName, QStringLiteral("Gro3"));

    WaybillModel cod(cod::codKind());
    link::applyRecipient(cod, h.recipient);
    link::applySender(cod, h.sender);
    EXPECT_EQ(cod.field(0), QStringLiteral("100-0001"));
    // "#$%&" in a record reads back as ','.
    EXPECT_EQ(cod.field(1), QStringLiteral("東京都a,b"));
    EXPECT_EQ(cod.field(2), QStringLiteral("一丁目 3F"));
    EXPECT_EQ(cod.field(3), QStringLiteral("山田太郎"));
    EXPECT_EQ(cod.field(4), QStringLiteral("03-1234"));
    EXPECT_EQ(cod.field(cod::SenderAddress2), QStringLiteral(" 別館"));

    for (const EditorKind* kind : {&ordinary::ordinaryKind(), &collect::collectKind()}) {
        SCOPED_TRACE(kind->caption.toStdString());
        WaybillModel m(*kind);
        link::applyRecipient(m, h.recipient);
        link::applySender(m, h.sender);
        const QStringList expected = {QStringLiteral("100-0001"), QStringLiteral("東京都a,b"),
                                      QStringLiteral("一丁目"),   QStringLiteral("3F"),
                                      QStringLiteral("山田太郎"), QStringLiteral("03-1234")};
        for (int i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(m.field(i), expected[i]) << "field " << i;
        }
        EXPECT_EQ(m.field(9), QStringLiteral("別館")); // sender address line 3 of its own
    }
}

TEST(HandOverRecords, EmptyLineThreeStillGetsItsBlankInTheCashOnDeliveryEditor) {
    WaybillModel m(cod::codKind());
    link::applyRecipient(
        m, readAddressRecord(record(QStringLiteral("1"), QStringLiteral("a"), QStringLiteral("b"),
                                    QString(), QStringLiteral("n"), QStringLiteral("p"))));
    EXPECT_EQ(m.field(2), QStringLiteral("b "));
}

TEST(HandOverModes, ModeAndGroupLine) {
    struct Case {
        const char* name;
        QStringList lines;
        int mode;
        QString group;
    };
    // The mode line, trimmed, counts only as a number from 0 to 255, else 0. The group line gives
    // the number at its start: "03" is "Gro3", "1.5" stays, text is 0 and "3/../../x" is 3. A
    // missing line, or a number too large, gives no folder name.
    const QList<Case> cases = {
        {"group in folder order",
         {QStringLiteral("1"), QStringLiteral("03")},
         1,
         QStringLiteral("Gro3")},
        {"order list", {QStringLiteral(" 2 "), QStringLiteral("12")}, 2, QStringLiteral("Gro12")},
        {"other byte value",
         {QStringLiteral("7"), QStringLiteral("1.5")},
         7,
         QStringLiteral("Gro1.5")},
        {"no byte leaves mode 0",
         {QStringLiteral("300"), QStringLiteral("1")},
         0,
         QStringLiteral("Gro1")},
        {"negative is no byte",
         {QStringLiteral("-3"), QStringLiteral("1")},
         0,
         QStringLiteral("Gro1")},
        {"text reads as 0",
         {QStringLiteral("abc"), QStringLiteral("x")},
         0,
         QStringLiteral("Gro0")},
        {"no group line", {QStringLiteral("1")}, 1, QString()},
        {"a number too large names no folder",
         {QStringLiteral("1"), QStringLiteral("1e999")},
         1,
         QString()},
        {"separators never reach the name",
         {QStringLiteral("1"), QStringLiteral("3/../../x")},
         1,
         QStringLiteral("Gro3")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row is a whole file of just the mode and group lines.
        const AddressHandOver h = readAddressHandOver(cp932Lines(c.lines));
        EXPECT_EQ(h.mode, c.mode);
        EXPECT_EQ(h.groupFolderName, c.group);
    }
}

TEST(HandOverImport, ShortFileEmptiesTheRecipientMissingFileChangesNothing) {
    QTemporaryDir home;
    WaybillModel m(cod::codKind());
    for (int i = 0; i < 5; ++i)
        m.setField(i, QStringLiteral("old%1").arg(i));
    // Missing add5.sys: nothing changes.
    EXPECT_FALSE(link::importHandOver(m, home.path(), home.path() + QLatin1Char('/')));
    EXPECT_EQ(m.field(3), QStringLiteral("old3"));

    QFile file(home.filePath(QStringLiteral("add5.sys")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(cp932Lines({QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("1000001"),
                           QStringLiteral("新住所")}));
    file.close();
    // Mode 0 is no group, so the result is still false, but the recipient is replaced whole:
    // fields the file lacks become empty.
    EXPECT_FALSE(link::importHandOver(m, home.path(), home.path() + QLatin1Char('/')));
    EXPECT_EQ(m.field(0), QStringLiteral("1000001"));
    EXPECT_EQ(m.field(1), QStringLiteral("新住所"));
    EXPECT_EQ(m.field(2), QString());
    EXPECT_EQ(m.field(3), QString()); // no old name beside the new address
    EXPECT_EQ(m.field(4), QString());
}

TEST(HandOverImport, GroupEmptiesTheRecipientKeepsTheSenderAndReadsTheOrderList) {
    QTemporaryDir root;
    const QString perUser = root.filePath(QStringLiteral("user"));
    QDir().mkpath(perUser);
    // A group folder Gro4 under the data root holds two marked files and one unmarked file.
    QDir().mkpath(root.filePath(QStringLiteral("Add_Data/Gro4")));
    for (const char* name : {"■a", "b", "■c"}) {
        QFile member(root.filePath(QStringLiteral("Add_Data/Gro4/") + QString::fromUtf8(name)));
        ASSERT_TRUE(member.open(QIODevice::WriteOnly));
    }
    auto write = [](const QString& path, const QByteArray& bytes) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    };
    // Mode 2 with group "04", which names Gro4.
    write(perUser + QStringLiteral("/add5.sys"),
          cp932Lines({QStringLiteral("2"), QStringLiteral("04")}));
    // Four names for a folder of three files; only the first three are kept.
    write(perUser + QStringLiteral("/vrnamesNList.sys"),
          cp932Lines({QStringLiteral("■c"), QStringLiteral("■a"), QStringLiteral("b"),
                      QStringLiteral("beyond the folder's count")}));

    WaybillModel m(cod::codKind());
    m.setField(0, QStringLiteral("old"));
    m.setField(cod::SenderName, QStringLiteral("送り主"));
    // The root is passed with a trailing slash, as the drive root is in the folder tests; a result
    // comes back only for a group.
    const auto group = link::importHandOver(m, perUser, root.path() + QLatin1Char('/'));
    ASSERT_TRUE(group);
    EXPECT_EQ(group->mode, 2);
    EXPECT_EQ(group->groupFolder, root.path() + QStringLiteral("/Add_Data/Gro4"));
    EXPECT_EQ(group->orderList,
              (QStringList{QStringLiteral("■c"), QStringLiteral("■a"), QStringLiteral("b")}));
    EXPECT_EQ(m.field(0), QString());
    EXPECT_EQ(m.field(cod::SenderName), QStringLiteral("送り主"));
}

TEST(GroupMembers, WhichMembersPrintInWhichOrder) {
    const QStringList folder = {QStringLiteral("b"), QStringLiteral("■a"), QStringLiteral("■c")};
    struct Case {
        const char* name;
        int mode;
        QStringList order;
        QStringList expected;
    };
    // Marked names start with '■'. Mode 1 prints the folder's marked files in folder order. Mode 2
    // follows the order list: it skips unmarked names and names not among the folder's files,
    // repeats duplicates, and takes no more positions than the folder has files, so "■a" in fourth
    // place is beyond three. Other modes print nothing.
    const QList<Case> cases = {
        {"folder order", 1, {}, {QStringLiteral("■a"), QStringLiteral("■c")}},
        {"order list",
         2,
         {QStringLiteral("■c"), QStringLiteral("b"), QStringLiteral("■a")},
         {QStringLiteral("■c"), QStringLiteral("■a")}},
        {"duplicates print as often as listed",
         2,
         {QStringLiteral("■a"), QStringLiteral("■a"), QStringLiteral("■a")},
         {QStringLiteral("■a"), QStringLiteral("■a"), QStringLiteral("■a")}},
        {"names outside the folder are unmarked",
         2,
         {QStringLiteral("■../■a"), QStringLiteral("■/etc/passwd"), QStringLiteral("■x"),
          QStringLiteral("■c\\..")},
         {}},
        {"no more positions than files",
         2,
         {QStringLiteral("b"), QStringLiteral("b"), QStringLiteral("b"), QStringLiteral("■a")},
         {}},
        {"other modes have no order list", 5, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        link::GroupHandOver g{c.mode, QStringLiteral("/x"), c.order};
        EXPECT_EQ(link::membersToPrint(g, folder), c.expected);
    }
    // ".", ".." and a name holding a NUL are not bare file names.
    EXPECT_FALSE(isBareFileName(QStringLiteral("..")));
    EXPECT_FALSE(isBareFileName(QStringLiteral(".")));
    EXPECT_FALSE(isBareFileName(QString(QChar(0)) + QStringLiteral("a")));
    EXPECT_TRUE(isBareFileName(QStringLiteral("■山田.txt")));
}

TEST(GroupMembers, ListedAfreshWithoutHiddenFilesOrFolders) {
    QTemporaryDir dir;
    for (const char* name : {"■b", ".■hidden", "■a"}) {
        QFile f(dir.filePath(QString::fromUtf8(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    QDir(dir.path()).mkdir(QStringLiteral("■folder"));
    // Only the two regular files are listed, in name order; the hidden file and the folder are
    // left out.
    EXPECT_EQ(listGroupMembers(dir.path()),
              (QStringList{QStringLiteral("■a"), QStringLiteral("■b")}));
    // A missing folder or an empty path lists nothing.
    EXPECT_TRUE(listGroupMembers(dir.filePath(QStringLiteral("missing"))).isEmpty());
    EXPECT_TRUE(listGroupMembers(QString()).isEmpty());
}

TEST(GroupMembers, AnUnreadableMemberNeverPrintsWithThePreviousRecipient) {
    QTemporaryDir dir;
    auto write = [&](const QString& name, const QStringList& lines) {
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(cp932Lines(lines));
    };
    write(QStringLiteral("■1"),
          record(QStringLiteral("1"), QStringLiteral("a1"), QStringLiteral("a2"), QString(),
                 QStringLiteral("一郎"), QStringLiteral("p1")));
    write(QStringLiteral("■3"), {QStringLiteral("3"), QStringLiteral("c1")}); // short
    // Far too long to be a member file: not read.
    QFile big(dir.filePath(QStringLiteral("■2")));
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    // An 8 MB file, made by resizing, is too long to be read as a member file.
    ASSERT_TRUE(big.resize(8 * 1024 * 1024));
    big.close();

    WaybillModel m(cod::codKind());
    QStringList printed;
    // The callback runs once for each member printed and records fields 0–4 as they stand at that
    // moment.
    const auto outcome = link::printGroupMembers(
        m, dir.path(), {QStringLiteral("■1"), QStringLiteral("■2"), QStringLiteral("■3")}, nullptr,
        [&] {
            printed << QStringList{m.field(0), m.field(1), m.field(2), m.field(3), m.field(4)}.join(
                u'|');
        });
    EXPECT_EQ(outcome.printed, 2);
    EXPECT_EQ(outcome.unreadable, QStringList{QStringLiteral("■2")});
    EXPECT_EQ(printed,
              (QStringList{QStringLiteral("1|a1|a2 |一郎|p1"), QStringLiteral("3|c1|||")}));
}

TEST(SendFile, LinesOfEveryKind) {
    WaybillModel cod(cod::codKind());
    cod.setField(0, QStringLiteral("1000001"));
    cod.setField(1, QStringLiteral("a,b"));
    cod.setField(3, QStringLiteral("山田"));
    cod.setField(cod::SenderName, QStringLiteral("送り主"));
    cod.setField(cod::ItemName, QStringLiteral("りんご,みかん"));
    cod.setField(cod::AcceptanceYear, QStringLiteral("25"));
    cod.setField(cod::AcceptanceYear + 1, QStringLiteral("03"));
    cod.setField(cod::AcceptanceYear + 2, QStringLiteral("07"));
    const QStringList lines = link::sendFileLines(cod);
    ASSERT_EQ(lines.size(), 32);
    EXPECT_EQ(lines[0], QStringLiteral("[SendData]"));
    EXPECT_EQ(lines[1], QStringLiteral("1000001"));
    EXPECT_EQ(lines[2], QStringLiteral("a#$%&b"));
    EXPECT_EQ(lines[4], QString()); // no address line 3 on this form
    EXPECT_EQ(lines[5], QStringLiteral("山田"));
    EXPECT_EQ(lines[22], marker);
    EXPECT_EQ(lines[26], QStringLiteral("(送元)お名前　:送り主"));
    EXPECT_EQ(lines[28], QStringLiteral("受付日　:25年03月07日"));
    EXPECT_EQ(lines[29], QStringLiteral("品　名　:りんご#$%&みかん"));
    EXPECT_EQ(lines[30], marker);
    EXPECT_EQ(lines[31], QStringLiteral("[TextEnd]"));

    for (const EditorKind* kind : {&ordinary::ordinaryKind(), &collect::collectKind()}) {
        SCOPED_TRACE(kind->caption.toStdString());
        WaybillModel m(*kind);
        for (int i = 0; i < 12; ++i)
            m.setField(i, QStringLiteral("f%1").arg(i));
        // Field 20 is the item name on these forms.
        m.setField(20, QStringLiteral("品"));
        const QStringList l = link::sendFileLines(m);
        ASSERT_EQ(l.size(), 33);
        EXPECT_EQ(l.mid(1, 7),
                  (QStringList{QStringLiteral("f0"), QStringLiteral("f1"), QStringLiteral("f2"),
                               QStringLiteral("f3"), QStringLiteral("f4"), QString(),
                               QStringLiteral("f5")}));
        EXPECT_EQ(
            l.mid(23, 7),
            (QStringList{QStringLiteral("(送元)郵便番号:f6"), QStringLiteral("(送元)住所１　:f7"),
                         QStringLiteral("(送元)住所２　:f8"), QStringLiteral("(送元)住所３　:f9"),
                         QStringLiteral("(送元)お名前　:f10"), QStringLiteral("(送元)電話番号:f11"),
                         QStringLiteral("受付日　:年月日")}));
        EXPECT_EQ(l[30], QStringLiteral("品　名　:品"));
    }
}

TEST(SendFile, EmptyRecipientStillHasEveryLine) {
    WaybillModel m(cod::codKind());
    const QStringList lines = link::sendFileLines(m);
    ASSERT_EQ(lines.size(), 32);
    // With nothing set, every record line from 1 to 21 is still written, empty.
    for (int i = 1; i <= 21; ++i) {
        EXPECT_EQ(lines[i], QString()) << i;
    }
}

// A hand-over cut short anywhere never crashes and never shows two recipients side by side:
// every recipient field holds either nothing or a beginning of the new recipient's value.
TEST(HandOverTruncated, EveryByteOffsetOfAValidFile) {
    const QStringList rec =
        record(QStringLiteral("1000001"), QStringLiteral("新住所一"), QStringLiteral("新住所二"),
               QStringLiteral("新三"), QStringLiteral("新名前"), QStringLiteral("0311112222"));
    const QByteArray whole = singleAddress(rec, {marker, QStringLiteral("(送元)お名前　:送り主"),
                                                 QStringLiteral("住所３　:2F"), marker});
    const QStringList newValues = {rec[0], rec[1], rec[2] + QStringLiteral(" ") + rec[3], rec[4],
                                   rec[6]};
    // Tries every prefix of the file, the empty one and the whole file included.
    for (qsizetype cut = 0; cut <= whole.size(); ++cut) {
        WaybillModel m(cod::codKind());
        for (int i = 0; i < 5; ++i)
            m.setField(i, QStringLiteral("旧%1").arg(i));
        const AddressHandOver h = readAddressHandOver(whole.left(cut));
        if (h.mode != 0)
            continue;
        // The recipient is emptied first, so a field the cut file never reaches is empty rather
        // than left with its "旧" value.
        link::emptyRecipient(m);
        link::applyRecipient(m, h.recipient);
        link::applySender(m, h.sender);
        for (int i = 0; i < 5; ++i) {
            const QString value = m.field(i);
            EXPECT_FALSE(value.contains(QStringLiteral("旧"))) << "cut " << cut;
            // A two-byte character cut in half reads as one substitute at the end; the rest is
            // the new value's beginning.
            const bool prefix = newValues[i].startsWith(value) ||
                                (!value.isEmpty() && newValues[i].startsWith(value.chopped(1)));
            EXPECT_TRUE(prefix) << "cut " << cut << " field " << i << " " << value.toStdString();
        }
    }
}
