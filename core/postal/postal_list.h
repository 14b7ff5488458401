#pragma once
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

namespace vr::postal {

// One line of the national postal-code list: a code with its place. Business codes (one office
// or company of its own) carry a street and a company too.
struct PostalEntry {
    QString code; // seven digits
    QString prefecture, city, town, street, company;
    QString prefectureKana, cityKana, townKana; // full-width katakana
};

// "123-4567", as the editors' postal-code boxes and ynoC.sys write a code.
QString formattedCode(const QString& sevenDigits);
// Prefecture, city, town and street run together, as an address line holds them; a company
// follows after an ideographic blank.
QString addressOf(const PostalEntry& entry);
QString kanaOf(const PostalEntry& entry);

// The digits of a text that is a postal code or the start of one: digits of either width, with
// or without "〒", hyphens and blanks. Nothing when the text holds anything else or more than
// seven digits.
std::optional<QString> codeDigits(const QString& text);

// The search text as the list's words are written: full-width digits, letters and katakana,
// split at blanks and control characters. At most maxWords words,
// taken from the first maxSearchCharacters characters; a longer text is cut there.
inline constexpr qsizetype maxSearchCharacters = 256;
inline constexpr qsizetype maxWords = 8;
QStringList searchWords(const QString& text);
// Hiragana as katakana, as the list writes its kana.
QString katakanaOf(const QString& word);

// The file beside the programs that holds the list: UTF-8 text (see
// scripts/postal-data-convert.py for its lines), read whole at start; kept in the tree packed.
QString postalListFileName();

enum class ListState {
    Read,
    Missing, // no file at the path
    Damaged, // not a list this reader understands, or cut short
};

struct SearchResult {
    QList<PostalEntry> entries; // in code order, at most the limit asked for
    qsizetype total = 0;        // every match, also those past the limit
};

class PostalList {
public:
    PostalList() = default;

    // The file as it lies beside the programs; a file larger than any list is damaged.
    static PostalList load(const QString& path);
    // The text itself, as the converter writes it.
    static PostalList fromText(QByteArray text);

    ListState state() const { return state_; }
    bool isUsable() const { return state_ == ListState::Read; }
    // The package and the date of the data the list was made from.
    QString source() const { return source_; }
    qsizetype size() const { return qsizetype(rowCode_.size()); }

    // Every entry whose code begins with these digits (one to seven).
    SearchResult lookUp(const QString& digits, qsizetype limit) const;
    // What the search box finds: a code or its start in any form, else words of the address
    // (prefecture, city, town, street, company, or their kana) that must all appear; a word of
    // digits alone matches the start of the code.
    SearchResult search(const QString& text, qsizetype limit) const;
    // The address for one whole code as the editors fill it in: the entry's address, or, when
    // the code covers several, the part they all share (prefecture and city, say). Empty when
    // the code is not in the list.
    QString addressForCode(const QString& sevenDigits) const;

private:
    struct Place {
        QString prefecture, city, prefectureKana, cityKana;
        QByteArray key, kanaKey; // prefecture and city run together, UTF-8
    };
    struct Word {
        bool codePrefix = false;
        std::uint32_t codeFrom = 0, codeTo = 0;
        QList<QByteArray> spellings;     // UTF-8: as typed, and in katakana
        std::vector<char> places;        // the place's own names hold the word
        std::vector<std::uint64_t> rows; // the row's line holds the word (bits)
        // Per place: the rest of a word that ran over the place's names into the town.
        std::vector<QList<QByteArray>> townStart;
    };

    void parse();
    PostalEntry entry(qsizetype row) const;
    QList<QByteArray> fields(qsizetype row) const;
    std::pair<qsizetype, qsizetype> codeRange(std::uint32_t from, std::uint32_t to) const;
    Word prepareWord(const QString& word) const;
    bool matches(const Word& word, qsizetype row) const;

    ListState state_ = ListState::Missing;
    QString source_;
    QByteArray text_;
    std::vector<Place> places_;
    std::vector<std::uint32_t> rowStart_, rowEnd_, rowCode_;
    std::vector<std::uint16_t> rowPlace_;
    qsizetype rowsBegin_ = 0;
};

} // namespace vr::postal
