// What the editors do towards the companions, and the file they hand to the delivery-note one.
#include "cod/cod_kind.h"
#include "collect/collect_kind.h"
#include "core/files/cp932_lines.h"
#include "core/link/companions.h"
#include "core/link/delivery_note.h"
#include "core/model/waybill_model.h"
#include "core/text/codepage.h"
#include "ordinary/ordinary_kind.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace vr;
using namespace vr::link;

namespace {

// Each message is three lines joined by CR LF, and the version number passed as the second
// argument follows the program name on the first line. Only the address book's second line differs
// from the others: it starts with the program's own name.
TEST(Companions, MissingMessagesAreThreeLinesJoinedByCrLf) {
    EXPECT_EQ(companionMissingMessage(addressBook(), 3),
              QStringLiteral("ナモリス Ver3 がインストールされていません\r\n"
                             "ナモリスはVorelleホームページからダウンロードしていただけます\r\n"
                             "インストールしますか？"));
    EXPECT_EQ(companionMissingMessage(deliveryNotes(), 3),
              QStringLiteral("セイカル Ver3 がインストールされていません\r\n"
                             "Vorelleホームページからダウンロードしていただけます\r\n"
                             "インストールしますか？"));
    EXPECT_EQ(companionMissingMessage(postalCodeSearch(), 12),
              QStringLiteral("ジッパロ Ver12 がインストールされていません\r\n"
                             "Vorelleホームページからダウンロードしていただけます\r\n"
                             "インストールしますか？"));
    EXPECT_EQ(companionMessageTitle(), QStringLiteral("[Vorelleアプリ]"));
}

// The path is the folder joined to a fixed file name with one slash, so a root folder of / gives
// /vrnames rather than //vrnames.
TEST(Companions, StartByAbsolutePathInTheProgramFolder) {
    EXPECT_EQ(companionProgramPath(QStringLiteral("/opt/parcel"), deliveryNotes()),
              QStringLiteral("/opt/parcel/vrinvoice"));
    EXPECT_EQ(companionProgramPath(QStringLiteral("/"), addressBook()), QStringLiteral("/vrnames"));
    EXPECT_EQ(deliveryNotes().arguments, QStringList{QStringLiteral("YuuPac")});
    EXPECT_EQ(deliveryNotes().windowTitle, QStringLiteral("セイカル[Vorelleアプリ]"));
    // Remote keys use the same key-code-underscore-shift text that remoteKeyText builds.
    EXPECT_EQ(deliveryNotes().remoteKey, QStringLiteral("122_1"));
    EXPECT_EQ(addressBook().arguments, QStringList{QStringLiteral("napp5")});
    EXPECT_EQ(addressBook().windowTitle, QStringLiteral("ナモリス[Vorelleアプリ]"));
    EXPECT_EQ(addressBook().remoteKey, QStringLiteral("123_1"));
    EXPECT_TRUE(postalCodeSearch().windowTitle.isEmpty());
}

// Each kind's recipient and acceptance date, by the field roles of its table.
struct KindCase {
    const char* name;
    const EditorKind& (*kind)();
    QList<int> recipient; // postal code, address lines..., name, phone
    // The three date fields, in the order they are joined with slashes on line ten of the note.
    QList<int> date;
};

class DeliveryNote : public ::testing::TestWithParam<KindCase> {};

TEST_P(DeliveryNote, HoldsTheRecipientAndTheDateAsTyped) {
    const KindCase& c = GetParam();
    WaybillModel model(c.kind());
    // Every field first gets the distinct text x plus its index, so a field copied onto the wrong
    // line is recognisable.
    for (int i = 0; i < model.fieldCount(); ++i)
        model.setField(i, QStringLiteral("x%1").arg(i));
    model.setField(c.date[0], QStringLiteral("24"));
    model.setField(c.date[1], QStringLiteral("1"));
    model.setField(c.date[2], QStringLiteral("5,"));
    model.setField(c.recipient[0], QStringLiteral("123-4567"));
    // Each recipient list is consecutive, so recipient.last() - 1 is the name field; the comma
    // typed into it shows how the note rewrites a comma in the name.
    model.setField(c.recipient.last() - 1, QStringLiteral("A,B"));

    const QStringList lines = deliveryNoteLines(model);
    ASSERT_EQ(lines.size(), 26);
    // A comma in the date stays a comma.
    EXPECT_EQ(lines[10], QStringLiteral("24/1/5,"));
    EXPECT_EQ(lines[16], QStringLiteral("123-4567"));
    EXPECT_EQ(lines[17], model.field(c.recipient[1]));
    QString rest;
    // This runs from the second address line up to the one before the name: for cod, recipient
    // {0,1,2,3,4} yields only field 2, and for the other kinds fields 2 and 3.
    for (int i = 2; i < c.recipient.size() - 2; ++i)
        rest += model.field(c.recipient[i]);
    EXPECT_EQ(lines[18], rest);
    // Unlike the date's comma, a comma in the name becomes the four characters #$%&.
    EXPECT_EQ(lines[19], QStringLiteral("A#$%&B"));
    EXPECT_EQ(lines[20], model.field(c.recipient.last()));
    for (int i : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 13, 14, 15, 21, 22, 23, 24, 25}) {
        EXPECT_TRUE(lines[i].isEmpty()) << i;
    }
}

TEST_P(DeliveryNote, EmptyWaybillStillHasItsTwentySixLines) {
    WaybillModel model(GetParam().kind());
    for (int i = 0; i < model.fieldCount(); ++i)
        model.setField(i, QString());
    const QStringList lines = deliveryNoteLines(model);
    ASSERT_EQ(lines.size(), 26);
    // Empty date fields still give their two slashes.
    EXPECT_EQ(lines[10], QStringLiteral("//"));
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, DeliveryNote,
    ::testing::Values(KindCase{"cod", &cod::codKind, {0, 1, 2, 3, 4}, {26, 27, 28}},
                      KindCase{
                          "ordinary", &ordinary::ordinaryKind, {0, 1, 2, 3, 4, 5}, {14, 15, 16}},
                      KindCase{"collect", &collect::collectKind, {0, 1, 2, 3, 4, 5}, {14, 15, 16}}),
    [](const auto& info) { return std::string(info.param.name); });

// The note goes to fromYP.sys in the given folder, with each of its 26 lines ending in CR LF and
// the ideographic space in the name kept as its code page 932 encoding.
TEST(DeliveryNoteFile, WrittenWholeInCodePage932PrivateToItsOwner) {
    QTemporaryDir temp;
    WaybillModel model(cod::codKind());
    model.setField(3, QStringLiteral("山田　太郎"));
    ASSERT_TRUE(writeDeliveryNote(model, temp.path()));
    const QString path = temp.filePath(QStringLiteral("fromYP.sys"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_EQ(bytes, cp932Lines(deliveryNoteLines(model)));
    EXPECT_EQ(bytes.count("\r\n"), 26);
    EXPECT_TRUE(bytes.contains(text::toCp932(QStringLiteral("山田　太郎")) + "\r\n"));
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
    // Only the permission bits are compared: the owner may read and write, and nobody else has any
    // access.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

// A symbolic link already standing at fromYP.sys is replaced by a regular file, and the file it
// pointed to keeps its four bytes.
TEST(DeliveryNoteFile, ReplacesALinkInsteadOfWritingThroughIt) {
    QTemporaryDir temp;
    const QString target = temp.filePath(QStringLiteral("elsewhere"));
    QFile other(target);
    ASSERT_TRUE(other.open(QIODevice::WriteOnly) && other.write("keep") == 4);
    other.close();
    ASSERT_TRUE(QFile::link(target, temp.filePath(QStringLiteral("fromYP.sys"))));
    WaybillModel model(cod::codKind());
    ASSERT_TRUE(writeDeliveryNote(model, temp.path()));
    EXPECT_FALSE(QFileInfo(temp.filePath(QStringLiteral("fromYP.sys"))).isSymLink());
    ASSERT_TRUE(other.open(QIODevice::ReadOnly));
    EXPECT_EQ(other.readAll(), QByteArray("keep"));
}

// A missing target folder is not created; the call fails and leaves the temporary folder empty.
TEST(DeliveryNoteFile, FailsWithoutTouchingAnythingWhenTheFolderIsMissing) {
    QTemporaryDir temp;
    WaybillModel model(cod::codKind());
    EXPECT_FALSE(writeDeliveryNote(model, temp.filePath(QStringLiteral("missing"))));
    EXPECT_TRUE(QDir(temp.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
}

} // namespace
