/*
 * Pins the two comma escapes by table and by exhaustive search: the exchange escape turns only the
 * half-width comma into #$%&, while the settings escape also turns the full-width comma into
 * ##$$%%&&. Each table row is checked in both directions, so writing and reading stay inverse.
 */
#include "core/text/escapes.h"
#include "qstring_printer.h"

#include <gtest/gtest.h>

#include <QList>

using namespace vr::text;

namespace {

struct EscapeCase {
    const char* name;
    const char16_t* value;
    const char16_t* stored;
};

std::string escapeCaseName(const testing::TestParamInfo<EscapeCase>& info) {
    return caseName(info.param.name);
}

class ExchangeEscape : public testing::TestWithParam<EscapeCase> {};

TEST_P(ExchangeEscape, Writes) {
    EXPECT_EQ(escapeExchange(QString::fromUtf16(GetParam().value)),
              QString::fromUtf16(GetParam().stored));
}

TEST_P(ExchangeEscape, ReadsBack) {
    EXPECT_EQ(unescapeExchange(QString::fromUtf16(GetParam().stored)),
              QString::fromUtf16(GetParam().value));
}

// A full-width comma passes through the exchange escape untouched, so only the settings escape
// below has to tell the two commas apart.
INSTANTIATE_TEST_SUITE_P(
    Cases, ExchangeEscape,
    testing::Values(EscapeCase{"comma", u"a,b", u"a#$%&b"},
                    EscapeCase{"two commas together", u",,", u"#$%&#$%&"},
                    EscapeCase{"full-width comma kept", u"山田，太郎", u"山田，太郎"},
                    EscapeCase{"no comma", u"東京都", u"東京都"}, EscapeCase{"empty", u"", u""}),
    escapeCaseName);

class SettingsEscape : public testing::TestWithParam<EscapeCase> {};

TEST_P(SettingsEscape, Writes) {
    EXPECT_EQ(escapeSettings(QString::fromUtf16(GetParam().value)),
              QString::fromUtf16(GetParam().stored));
}

TEST_P(SettingsEscape, ReadsBack) {
    EXPECT_EQ(unescapeSettings(QString::fromUtf16(GetParam().stored)),
              QString::fromUtf16(GetParam().value));
}

// Each comma maps to its own escape, so a mixed pair like ",，" becomes the two escapes side by
// side. "#$%" without the closing & is no escape and stays as typed.
INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsEscape,
    testing::Values(EscapeCase{"name with both commas", u"山田，太郎, 様",
                               u"山田##$$%%&&太郎#$%& 様"},
                    EscapeCase{"comma", u"a,b", u"a#$%&b"},
                    EscapeCase{"full-width comma", u"a，b", u"a##$$%%&&b"},
                    EscapeCase{"comma then full-width comma", u",，", u"#$%&##$$%%&&"},
                    EscapeCase{"full-width comma then comma", u"，,", u"##$$%%&&#$%&"},
                    EscapeCase{"hash before a full-width comma", u"#，", u"###$$%%&&"},
                    EscapeCase{"escape characters alone", u"#$%", u"#$%"},
                    EscapeCase{"empty", u"", u""}),
    escapeCaseName);

// Every short text over the escape characters reads back unchanged unless it already holds one
// of the escapes, which a reader cannot tell from an escaped comma.
TEST(SettingsEscape, EveryTextWithoutAnEscapeReadsBack) {
    const QString alphabet = QString::fromUtf16(u"#$%&,，");
    const QString narrowEscape = QStringLiteral("#$%&");
    const QString wideEscape = QStringLiteral("##$$%%&&");
    // Starts from the empty text. Each pass appends every alphabet character to every text of the
    // last pass, so pass n holds 6^n texts: 46,656 at length six.
    QList<QString> texts{QString()};
    int checked = 0;
    for (int length = 1; length <= 6; ++length) {
        QList<QString> longer;
        for (const QString& text : texts) {
            for (QChar c : alphabet) {
                longer.append(text + c);
            }
        }
        texts = longer;
        for (const QString& text : texts) {
            if (text.contains(narrowEscape) || text.contains(wideEscape)) {
                continue;
            }
            ++checked;
            ASSERT_EQ(unescapeSettings(escapeSettings(text)), text);
            ASSERT_EQ(unescapeExchange(escapeExchange(text)), text);
        }
    }
    // Of the 55,986 texts built, at most 15,985 may be skipped, so the search cannot pass by
    // skipping almost everything.
    EXPECT_GT(checked, 40000);
}

} // namespace
