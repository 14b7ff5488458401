/*
 * Checks the postal code list in three ways: a Python converter turning a JSON fixture into the
 * list's data file, lookups and searches in the list at VR_POSTAL_LIST, and how damaged or missing
 * files are reported. keptList loads that list once into a function-local static that the tests
 * share, so no test may change it. Searches use limits far above any expected count, so the total
 * and the number of listed entries can be compared directly. Damaged inputs are written to a
 * temporary folder and loaded one by one.
 */
#include "core/postal/postal_list.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace vr::postal;

namespace {

const PostalList& keptList() {
    // Loaded on first use only; a failed load is cached as well, and KeptListCodes checks the
    // state before relying on it.
    static const PostalList list = PostalList::load(QStringLiteral(VR_POSTAL_LIST));
    return list;
}

QStringList codes(const SearchResult& result) {
    // Keeps only the codes, in the order the result lists them, so tests can check both order and
    // membership.
    QStringList found;
    for (const PostalEntry& e : result.entries)
        found.append(e.code);
    return found;
}

QByteArray readAll(const QString& path) {
    QFile file(path);
    // An unreadable file gives empty bytes, which the damaged-file test guards against before use.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The converter run on the fixture, as scripts/update-postal-data runs it on the package.
PostalList convertedFixture(QTemporaryDir& temp) {
    QProcess converter;
    const QString out = temp.filePath("postal-codes.dat");
    // The converter takes the JSON folder, the output path and a source tag that the list reports
    // back; the run is waited on for at most 60 seconds.
    converter.start(QStringLiteral(VR_PYTHON),
                    {QStringLiteral(VR_CONVERTER), QStringLiteral(VR_TEST_DIR "/fixture/json"), out,
                     QStringLiteral("fixture@1")});
    EXPECT_TRUE(converter.waitForFinished(60000));
    // Failures here are non-fatal, since fatal assertions need a void function; a failed run still
    // reaches load, and the caller's state check stops the test.
    EXPECT_EQ(converter.exitCode(), 0) << converter.readAllStandardError().toStdString();
    return PostalList::load(out);
}

} // namespace

TEST(PostalListConverter, FixtureBecomesASortedListWithoutPrefixRows) {
    QTemporaryDir temp;
    const PostalList list = convertedFixture(temp);
    ASSERT_EQ(list.state(), ListState::Read);
    // The source joins the tag passed to the converter with the version row read from the fixture.
    EXPECT_EQ(list.source(), QStringLiteral("fixture@1 ver2.13 2025-09-25 2025-09-30"));
    // The three-digit rows and the data's own version row are no postal codes.
    EXPECT_EQ(list.size(), 7);
    // A one-digit prefix lists the matching codes in ascending order, which shows the output is
    // sorted.
    EXPECT_EQ(codes(list.lookUp("1", 100)), (QStringList{"1000001", "1000005", "1008111"}));
    // value(0) gives a default entry when nothing is found, so a missing code fails the
    // comparisons below instead of crashing.
    const PostalEntry office = list.lookUp("1008111", 1).entries.value(0);
    EXPECT_EQ(office.townKana, QStringLiteral("チヨダ"));
    EXPECT_EQ(office.cityKana, QStringLiteral("チヨダク"));
    EXPECT_EQ(addressOf(office), QStringLiteral("東京都千代田区千代田１－１　宮内庁"));
    // A code used by several towns yields only the prefecture and city.
    EXPECT_EQ(list.addressForCode("4520961"), QStringLiteral("愛知県清須市"));
    // Hiragana input finds the entry through its kana.
    EXPECT_EQ(codes(list.search("まるのうち", 10)), QStringList{"1000005"});
}

TEST(PostalListConverter, AJsonFileOfAnotherShapeStopsTheConversion) {
    QTemporaryDir temp;
    QDir(temp.path()).mkpath("json");
    QFile bad(temp.filePath("json/100.json"));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("[[\"_1000001\",\"x\"]]");
    bad.close();
    QProcess converter;
    converter.start(QStringLiteral(VR_PYTHON), {QStringLiteral(VR_CONVERTER), temp.filePath("json"),
                                                temp.filePath("out.dat"), "x"});
    ASSERT_TRUE(converter.waitForFinished(60000));
    EXPECT_NE(converter.exitCode(), 0);
    // No output file is left behind when the conversion stops.
    EXPECT_FALSE(QFile::exists(temp.filePath("out.dat")));
}

struct CodeCase {
    const char* name;
    const char* typed;
    const char* address; // what the editors fill in for a whole code
    int entries;         // how many lines the search lists
};

class KeptListCodes : public testing::TestWithParam<CodeCase> {};

TEST_P(KeptListCodes, LookUp) {
    const CodeCase& c = GetParam();
    ASSERT_EQ(keptList().state(), ListState::Read);
    const SearchResult found = keptList().search(QString::fromUtf8(c.typed), 100000);
    // Both the reported total and the listed entries must match, which holds only because the
    // limit is far above any count.
    EXPECT_EQ(found.total, c.entries);
    EXPECT_EQ(found.entries.size(), c.entries);
    // A null address skips the address check, while an empty one requires addressForCode to return
    // nothing.
    if (c.address) {
        EXPECT_EQ(keptList().addressForCode(QString::fromUtf8(c.typed)),
                  QString::fromUtf8(c.address));
    }
}

// A whole code gives its full address, down to street and company for a business code. A code
// shared by 66 towns stops at the city, and one shared by two cities stops at the prefecture. A
// post mark, a hyphen or full-width digits are accepted, a partial code such as 100-00 lists its
// 11 codes, and eight digits match nothing.
INSTANTIATE_TEST_SUITE_P(
    PostalList, KeptListCodes,
    testing::Values(
        CodeCase{"FirstOfTheList", "0010000", "北海道札幌市北区", 1},
        CodeCase{"LastOfTheList", "9998531", "山形県飽海郡遊佐町菅里", 1},
        CodeCase{"BusinessCodeWithStreetAndCompany", "0018501",
                 "北海道札幌市北区北二十九条西２丁目１番１号　学校法人　創成学園　札幌創成高等学校",
                 1},
        CodeCase{"SeveralTownsShareTheCity", "4520961", "愛知県清須市", 66},
        CodeCase{"SeveralCitiesShareThePrefecture", "0040000", "北海道", 2},
        CodeCase{"HyphenAndPostMark", "〒100-0001", "東京都千代田区千代田", 1},
        CodeCase{"FullWidthDigits", "１０００００１", "東京都千代田区千代田", 1},
        CodeCase{"NotInTheList", "0000000", "", 0},
        CodeCase{"PrefixListsEveryCodeUnderIt", "100-00", nullptr, 11},
        CodeCase{"EightDigitsAreNoCode", "10000011", "", 0}),
    [](const testing::TestParamInfo<CodeCase>& info) { return std::string(info.param.name); });

struct WordCase {
    const char* name;
    const char* typed;
    const char* mustFind; // a code among the results
    int atMost;           // the search narrows the list to no more than this
};

class KeptListWords : public testing::TestWithParam<WordCase> {};

TEST_P(KeptListWords, Search) {
    const WordCase& c = GetParam();
    const SearchResult found = keptList().search(QString::fromUtf8(c.typed), 100000);
    // A null mustFind means the search must find nothing at all.
    if (c.mustFind) {
        EXPECT_TRUE(codes(found).contains(QString::fromUtf8(c.mustFind))) << found.total;
    } else {
        EXPECT_EQ(found.total, 0);
    }
    // The upper bound applies in both branches, so a search must narrow the list as well as hit
    // the code.
    EXPECT_LE(found.total, c.atMost);
}

// Words may be kanji, hiragana or half-width katakana, split by half- or full-width spaces or run
// together across city and town, and may start with a code prefix; words from two prefectures find
// nothing, as does text of blanks only.
INSTANTIATE_TEST_SUITE_P(
    PostalList, KeptListWords,
    testing::Values(WordCase{"CityAndTownInKanji", "千代田区 丸の内", "1000005", 400},
                    WordCase{"HiraganaFindsTheKana", "ちよだく まるのうち", "1000005", 400},
                    WordCase{"HalfWidthKatakana", "ﾁﾖﾀﾞｸ ﾏﾙﾉｳﾁ", "1000005", 400},
                    WordCase{"PrefectureCityAndTown", "愛知県　清須市　春日一番割", "4520961", 1},
                    WordCase{"OneWordFromCityIntoTown", "千代田区丸の内", "1000005", 400},
                    WordCase{"CompanyName", "札幌創成高等学校", "0018501", 1},
                    WordCase{"StreetWithHalfWidthDigits", "北二十九条西 2丁目1番1号", "0018501", 1},
                    WordCase{"CodeStartAndWord", "100 丸の内", "1000005", 400},
                    WordCase{"WordsFromTwoPrefectures", "東京都 清須市", nullptr, 0},
                    WordCase{"OnlyBlanks", " 　\t", nullptr, 0}),
    [](const testing::TestParamInfo<WordCase>& info) { return std::string(info.param.name); });

TEST(PostalList, AnySearchTextIsHandled) {
    const PostalList& list = keptList();
    QString withNul = QStringLiteral("千代田");
    // A NUL between the two words still lets the search find the code.
    withNul += QChar(0);
    withNul += QStringLiteral("丸の内");
    EXPECT_TRUE(codes(list.search(withNul, 100)).contains("1000005"));
    // A text of 1024 × 1024 characters is searched through and finds nothing.
    const QString huge(1024 * 1024, QChar(u'あ'));
    EXPECT_EQ(list.search(huge, 100).total, 0);
    QString manyWords;
    // A hundred thousand repeated words must still finish and return at least one match.
    for (int i = 0; i < 100000; ++i)
        manyWords += QStringLiteral("東 ");
    EXPECT_GT(list.search(manyWords, 10).total, 0);
    EXPECT_EQ(list.search(QString(), 10).total, 0);
    // A post mark alone counts as no search text.
    EXPECT_EQ(list.search(QStringLiteral("〒"), 10).total, 0);
}

// Lines after the rows the first line counts are no part of the list, and a search over a word
// they hold still comes to an end.
TEST(PostalList, LinesAfterTheCountedRowsAreLeftOut) {
    const QByteArray text =
        readAll(QStringLiteral(VR_POSTAL_LIST)) + "9999999\t0\t丸の内\tマルノウチ\t\t\n";
    const PostalList list = PostalList::fromText(text);
    // fromText takes the bytes directly, without a file.
    ASSERT_TRUE(list.isUsable());
    const SearchResult found = list.search(QStringLiteral("丸の内"), 100000);
    EXPECT_GT(found.total, 0);
    EXPECT_FALSE(codes(found).contains("9999999"));
}

TEST(PostalList, DamagedOrMissingFilesAreToldAndFindNothing) {
    QTemporaryDir temp;
    const QByteArray text = readAll(QStringLiteral(VR_POSTAL_LIST));
    // Guards the cases below, which are all cut or altered copies of this text.
    ASSERT_FALSE(text.isEmpty());
    // Each entry damages the file in a different way: truncation at two depths, a compressed copy,
    // the last row's code moved out of order, its place number raised past the places, another
    // header tag, and a count too large for any list.
    const struct {
        const char* name;
        QByteArray bytes;
    } damaged[] = {
        {"empty", QByteArray()},
        {"cut inside the codes", text.left(text.size() / 2)},
        {"cut inside the places", text.left(20000)},
        {"still packed", qCompress(text)},
        {"codes out of order", QByteArray(text).replace("\n9998531\t", "\n0000001\t")},
        {"place number past the places",
         QByteArray(text).replace("\n9998531\t1891\t", "\n9998531\t1892\t")},
        {"another file", "VRZIP9\tx\ty\t1\t1\n"},
        {"header of digits past any count", "VRZIP1\tx\ty\t99999999999\t1\n"},
    };
    for (const auto& d : damaged) {
        const QString path = temp.filePath(QString::fromLatin1(d.name));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(d.bytes);
        file.close();
        const PostalList list = PostalList::load(path);
        // Every damaged file must be reported as Damaged and answer neither a search nor an
        // address lookup.
        EXPECT_EQ(list.state(), ListState::Damaged) << d.name;
        EXPECT_EQ(list.search("1000001", 10).total, 0) << d.name;
        EXPECT_TRUE(list.addressForCode("1000001").isEmpty()) << d.name;
    }
    // A path with no file is Missing, while an existing folder counts as Damaged.
    EXPECT_EQ(PostalList::load(temp.filePath("none")).state(), ListState::Missing);
    EXPECT_EQ(PostalList::load(temp.path()).state(), ListState::Damaged); // a folder
}
