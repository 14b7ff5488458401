// The remote key's text and the record that carries it between programs.
#include "core/link/key_down.h"
#include "core/link/remote_key.h"

#include <QStringList>
#include <QtEndian>

#include <gtest/gtest.h>

using namespace vr::link;

namespace {

// expected is empty when the whole text must be rejected.
struct KeyCase {
    const char* name;
    QString text;
    std::optional<RemoteKey> expected;
};

class KeyText : public ::testing::TestWithParam<KeyCase> {};

// As the cases show, blanks anywhere are ignored, and each side of the first underscore reads as a
// leading number with trailing characters ignored. A missing or unreadable number gives 0, and
// only a missing underscore or a value outside signed 16 bits rejects the text.
TEST_P(KeyText, ReadsKeyCodeAndShiftByTheLeadingNumberRule) {
    const KeyCase& c = GetParam();
    const auto key = parseRemoteKey(c.text);
    ASSERT_EQ(key.has_value(), c.expected.has_value());
    if (key) {
        EXPECT_EQ(key->keyCode, c.expected->keyCode);
        EXPECT_EQ(key->shift, c.expected->shift);
    }
}

// Worked through: 120.5 rounds to 120 and 1.5 to 2, each to its even neighbour. 1e400 is too large
// to hold, so it reads as 0 instead of rejecting the text, whereas 70000 parses but does not fit a
// short and is rejected.
INSTANTIATE_TEST_SUITE_P(
    Cases, KeyText,
    ::testing::Values(
        KeyCase{"f9_with_shift", QStringLiteral("120_1"), RemoteKey{120, 1}},
        KeyCase{"f9_with_shift_and_ctrl", QStringLiteral("120_3"), RemoteKey{120, 3}},
        KeyCase{"blanks_anywhere", QStringLiteral(" 1 2\t0 _ 1\n"), RemoteKey{120, 1}},
        KeyCase{"trailing_letters", QStringLiteral("120abc_1x"), RemoteKey{120, 1}},
        KeyCase{"second_underscore_ends_the_shift", QStringLiteral("120_1_5"), RemoteKey{120, 1}},
        KeyCase{"half_goes_to_even", QStringLiteral("120.5_1.5"), RemoteKey{120, 2}},
        KeyCase{"no_number_is_zero", QStringLiteral("_"), RemoteKey{0, 0}},
        KeyCase{"full_width_digits_are_no_digits", QStringLiteral("１２０_1"), RemoteKey{0, 1}},
        KeyCase{"largest_short", QStringLiteral("32767_-32768"), RemoteKey{32767, -32768}},
        KeyCase{"no_underscore", QStringLiteral("120"), std::nullopt},
        KeyCase{"key_beyond_16_bits", QStringLiteral("70000_1"), std::nullopt},
        KeyCase{"shift_beyond_16_bits", QStringLiteral("120_32768"), std::nullopt},
        KeyCase{"number_too_large_to_hold", QStringLiteral("1e400_1"), RemoteKey{0, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(KeyText, IsKeyCodeUnderscoreShift) {
    EXPECT_EQ(remoteKeyText(123, 1), QStringLiteral("123_1"));
    EXPECT_EQ(remoteKeyText(122, 1), QStringLiteral("122_1"));
}

// Only key code 120 with shift exactly 1 calls postalCodeResultImport. Shift 3, 5 or 0, another
// key code, and text that fails to parse all do nothing, and keyDown takes the same decision from
// plain numbers.
TEST(KeyDown, OnlyF9WithShiftAloneRunsTheImport) {
    int imports = 0;
    KeyDownHandler handler;
    handler.postalCodeResultImport = [&imports] { ++imports; };
    const QStringList ignored = {QStringLiteral("120_3"),
                                 QStringLiteral("120_0"),
                                 QStringLiteral("120"),
                                 QStringLiteral("70000_1"),
                                 QStringLiteral("121_1"),
                                 QStringLiteral("120_5"),
                                 QString()};
    for (const QString& text : ignored)
        handler.remoteKey(text);
    EXPECT_EQ(imports, 0);
    // The same key twice is two key presses.
    handler.remoteKey(QStringLiteral("120_1"));
    handler.remoteKey(QStringLiteral("120_1"));
    EXPECT_EQ(imports, 2);
    handler.keyDown(120, 1);
    EXPECT_EQ(imports, 3);
}

// Builds the eight-byte record header: dwData and then cbData, each a 32-bit little-endian word.
QByteArray header(quint32 dwData, quint32 cbData) {
    QByteArray bytes(8, '\0');
    qToLittleEndian(dwData, bytes.data());
    qToLittleEndian(cbData, bytes.data() + 4);
    return bytes;
}

// cbData counts the terminating NUL, so the five characters of 123_1 give 6; a key record's dwData
// is 0.
TEST(Record, KeyRecordCountsTheNulInCbData) {
    const QByteArray wire = encodeRecord(keyRecord(QStringLiteral("123_1")));
    EXPECT_EQ(wire, header(0, 6) + QByteArray("123_1", 6));
    // A key in code page 932 keeps its two-byte characters.
    EXPECT_EQ(encodeRecord(keyRecord(QStringLiteral("あ"))), header(0, 3) + "\x82\xa0" + '\0');
}

// An activation record has cbData 0 and no bytes; a key record, even one with empty text, is not
// taken for one.
TEST(Record, ActivationHasNoBytes) {
    EXPECT_EQ(encodeRecord(activationRecord()), header(0, 0));
    EXPECT_TRUE(isActivation(activationRecord()));
    EXPECT_FALSE(isActivation(keyRecord(QString())));
}

// recordText stops at the first NUL, or at the last byte when there is none, and pays no attention
// to dwData.
TEST(Record, TextEndsAtTheFirstNulOrTheLastByte) {
    EXPECT_EQ(recordText(Record{0, QByteArray("120_1", 6)}), QStringLiteral("120_1"));
    EXPECT_EQ(recordText(Record{0, QByteArray("120_1")}), QStringLiteral("120_1"));
    EXPECT_EQ(recordText(Record{7, QByteArray("120_1\0junk", 10)}), QStringLiteral("120_1"));
}

// readRecord answers NeedMore until the header and all cbData bytes are in the buffer, then takes
// exactly one record off the front per call and leaves the next one in place.
TEST(Record, ReaderTakesWholeRecordsOnly) {
    const QByteArray first = header(5, 6) + QByteArray("120_1", 6);
    const QByteArray second = header(0, 5) + QByteArray("122_1");
    QByteArray buffer;
    Record record;
    // Byte by byte: nothing until the last byte of the first record.
    const QByteArray both = first + second;
    qsizetype fed = 0;
    // All but the last byte of the first record goes in, so a complete header alone must not yield
    // a record.
    for (; fed < first.size() - 1; ++fed) {
        buffer.append(both[fed]);
        ASSERT_EQ(readRecord(buffer, record), ReadResult::NeedMore) << fed;
    }
    buffer.append(both.mid(fed));
    ASSERT_EQ(readRecord(buffer, record), ReadResult::Record);
    EXPECT_EQ(record.dwData, 5u);
    EXPECT_EQ(recordText(record), QStringLiteral("120_1"));
    ASSERT_EQ(readRecord(buffer, record), ReadResult::Record);
    EXPECT_EQ(record.bytes, QByteArray("122_1"));
    EXPECT_TRUE(buffer.isEmpty());
    EXPECT_EQ(readRecord(buffer, record), ReadResult::NeedMore);
}

// The size check uses the header alone, before any body arrives: cbData equal to
// largestRecordBytes waits for more bytes, while one byte more, or the largest 32-bit value, is
// TooLarge at once.
TEST(Record, ReaderRefusesARecordBeyondTheLimitFromItsHeader) {
    QByteArray buffer = header(0, largestRecordBytes);
    Record record;
    EXPECT_EQ(readRecord(buffer, record), ReadResult::NeedMore);
    buffer = header(0, largestRecordBytes + 1);
    EXPECT_EQ(readRecord(buffer, record), ReadResult::TooLarge);
    buffer = header(0, 0xFFFFFFFFu);
    EXPECT_EQ(readRecord(buffer, record), ReadResult::TooLarge);
}

// The answer is the 32-bit value 1 in little-endian byte order.
TEST(Record, AnswerIsOneLittleEndianWord) {
    EXPECT_EQ(encodeAnswer(), QByteArray("\x01\x00\x00\x00", 4));
}

} // namespace
