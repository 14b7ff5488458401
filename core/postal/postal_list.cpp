/*
 * Loads a tab-separated postal-code list into one byte buffer and indexes its rows without copying
 * their texts. Each row keeps its start and end offset, its seven-digit code and a place number.
 * The file holds a header line, one line per place and one line per row in code order. A search
 * either maps a code prefix to a row range by binary search, or turns each word into place, row
 * and town-start matches and keeps the rows every word matches. Entries are decoded from the
 * buffer only for the rows returned.
 */
#include "core/postal/postal_list.h"

#include "core/base/whole_file.h"

#include <QByteArrayView>

#include <algorithm>
#include <cstring>
#include <string.h>

namespace vr::postal {

namespace {

// The national list is about eight megabytes of text; anything much larger is no list of ours.
constexpr qint64 largestListFile = 32 * 1024 * 1024;
// Place numbers are stored in 16 bits and row offsets in 32 bits; these limits and the file-size
// limit keep them in range.
constexpr qsizetype largestPlaceCount = 65535;
constexpr qsizetype largestRowCount = 1000000;

// The header's first field must equal this text exactly; otherwise the list is damaged.
const QByteArray listMagic = QByteArrayLiteral("VRZIP1");

// Only called with 0 to 6, from a prefix of 1 to 7 digits, so the result fits in 32 bits.
constexpr std::uint32_t powerOfTen(int n) {
    std::uint32_t value = 1;
    while (n-- > 0)
        value *= 10;
    return value;
}

bool isCodeSeparator(QChar c) {
    switch (c.unicode()) {
    case u'〒':
    case u'-':
    case u'－':
    case u'ー':
    case u'‐':
    case u'−':
    case u' ':
    case u'\u3000':
        return true;
    default:
        return false;
    }
}

// Splits one line (no line end) at tabs.
QList<QByteArrayView> splitTabs(QByteArrayView line) {
    // A line without tabs gives one part, and a trailing tab gives a last empty part.
    QList<QByteArrayView> parts;
    qsizetype from = 0;
    while (true) {
        const qsizetype tab = line.indexOf('\t', from);
        if (tab < 0) {
            parts.append(line.sliced(from));
            return parts;
        }
        parts.append(line.sliced(from, tab - from));
        from = tab + 1;
    }
}

bool readNumber(QByteArrayView digits, qsizetype& value, qsizetype largest) {
    // At most nine digits, so the value cannot overflow before the limit is checked; a sign or a
    // space fails.
    if (digits.isEmpty() || digits.size() > 9)
        return false;
    value = 0;
    for (char c : digits) {
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + (c - '0');
    }
    return value <= largest;
}

} // namespace

QString formattedCode(const QString& sevenDigits) {
    if (sevenDigits.size() != 7)
        return sevenDigits;
    // Example: "1234567" becomes "123-4567"; any other length is returned unchanged.
    return sevenDigits.left(3) + QLatin1Char('-') + sevenDigits.mid(3);
}

QString addressOf(const PostalEntry& entry) {
    QString address = entry.prefecture + entry.city + entry.town + entry.street;
    // The company follows the address after an ideographic space (U+3000).
    if (!entry.company.isEmpty())
        address += QChar(0x3000) + entry.company;
    return address;
}

QString kanaOf(const PostalEntry& entry) {
    return entry.prefectureKana + entry.cityKana + entry.townKana;
}

std::optional<QString> codeDigits(const QString& text) {
    QString digits;
    // Example: "〒１２３-４５６７" gives "1234567". A letter or an eighth digit gives nullopt, and a text
    // of separators only gives an empty string.
    for (QChar c : text) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digits += c;
        else if (c.unicode() >= u'０' && c.unicode() <= u'９')
            digits += QChar(u'0' + (c.unicode() - u'０'));
        else if (!isCodeSeparator(c))
            return std::nullopt;
        if (digits.size() > 7)
            return std::nullopt;
    }
    return digits;
}

QStringList searchWords(const QString& text) {
    // Compatibility forms (half-width katakana, full-width letters) fold into one form first.
    const QString folded = text.left(maxSearchCharacters).normalized(QString::NormalizationForm_KC);
    QStringList words;
    QString word;
    auto endWord = [&] {
        if (!word.isEmpty() && !words.contains(word) && words.size() < maxWords)
            words.append(word);
        word.clear();
    };
    for (QChar c : folded) {
        const char16_t u = c.unicode();
        // Spaces, controls and DEL end a word, a repeated word is kept once, and words beyond
        // maxWords are dropped. Printable ASCII moves to its full-width form, e.g. U+0041 becomes
        // U+FF21.
        if (u <= u' ' || u == 0x7f || c.isSpace() || c.category() == QChar::Other_Control)
            endWord();
        else if (u >= u'!' && u <= u'~') // the list writes digits and letters full-width
            word += QChar(char16_t(u + 0xFEE0));
        else
            word += c;
    }
    endWord();
    return words;
}

QString katakanaOf(const QString& word) {
    QString kana = word;
    for (QChar& c : kana) {
        // Hiragana U+3041 to U+3096 shift by 0x60 to the matching katakana; everything else is
        // kept.
        if (c.unicode() >= 0x3041 && c.unicode() <= 0x3096)
            c = QChar(char16_t(c.unicode() + 0x60));
    }
    return kana;
}

QString postalListFileName() {
    return QStringLiteral("postal-codes.dat");
}

PostalList PostalList::load(const QString& path) {
    const FileRead read = readWholeFile(path, largestListFile);
    PostalList list;
    // A missing file is told apart from any other failure to read, which counts as Damaged.
    if (read.result == FileReadResult::Missing) {
        list.state_ = ListState::Missing;
        return list;
    }
    if (read.result != FileReadResult::Read) {
        list.state_ = ListState::Damaged;
        return list;
    }
    return fromText(read.bytes);
}

PostalList PostalList::fromText(QByteArray text) {
    PostalList list;
    list.text_ = std::move(text);
    list.parse();
    // A list that failed to parse keeps no partial data, so all its indexes are empty.
    if (list.state_ != ListState::Read) {
        list.text_.clear();
        list.places_.clear();
        list.rowStart_.clear();
        list.rowEnd_.clear();
        list.rowCode_.clear();
        list.rowPlace_.clear();
    }
    return list;
}

void PostalList::parse() {
    state_ = ListState::Damaged;
    if (text_.size() > largestListFile)
        return;
    qsizetype at = 0;
    // Lines end at LF; the last line may lack one, and at then passes the end.
    auto nextLine = [&](QByteArrayView& line) {
        if (at >= text_.size())
            return false;
        qsizetype end = text_.indexOf('\n', at);
        if (end < 0)
            end = text_.size();
        line = QByteArrayView(text_).sliced(at, end - at);
        at = end + 1;
        return true;
    };
    QByteArrayView line;
    if (!nextLine(line))
        return;
    const QList<QByteArrayView> head = splitTabs(line);
    qsizetype placeCount = 0, rowCount = 0;
    // Header fields are the magic text, two source texts, the place count and the row count;
    // fields after the fifth are ignored.
    if (head.size() < 5 || head[0] != listMagic ||
        !readNumber(head[3], placeCount, largestPlaceCount) ||
        !readNumber(head[4], rowCount, largestRowCount))
        return;
    source_ = QString::fromUtf8(head[1]) + QLatin1Char(' ') + QString::fromUtf8(head[2]);

    places_.reserve(placeCount);
    for (qsizetype p = 0; p < placeCount; ++p) {
        if (!nextLine(line))
            return;
        const QList<QByteArrayView> parts = splitTabs(line);
        // Each place line has exactly four texts. The first two joined form the name key and the
        // last two the kana key that words are matched against.
        if (parts.size() != 4)
            return;
        Place place{QString::fromUtf8(parts[0]), QString::fromUtf8(parts[1]),
                    QString::fromUtf8(parts[2]), QString::fromUtf8(parts[3])};
        place.key = parts[0].toByteArray() + parts[1].toByteArray();
        place.kanaKey = parts[2].toByteArray() + parts[3].toByteArray();
        places_.push_back(std::move(place));
    }

    // rowsBegin_ marks where the row lines start, so word scans skip the header and place lines.
    rowsBegin_ = at;
    rowStart_.reserve(rowCount);
    rowEnd_.reserve(rowCount);
    rowCode_.reserve(rowCount);
    rowPlace_.reserve(rowCount);
    std::uint32_t previous = 0;
    while (qsizetype(rowCode_.size()) < rowCount) {
        // start is this row's offset into text_, and its end, without the LF, is start plus the
        // line size. The shortest row accepted is ten bytes: seven digits, a tab, one place digit
        // and a tab.
        const qsizetype start = at;
        if (!nextLine(line))
            return; // cut short
        // Seven digits, a tab, the place number, a tab, then the texts.
        if (line.size() < 10 || line[7] != '\t')
            return;
        // The place number must name a loaded place, so with no places every row fails.
        qsizetype code = 0, place = 0;
        const qsizetype placeEnd = line.indexOf('\t', 8);
        if (!readNumber(line.first(7), code, 9999999) || placeEnd < 0 ||
            !readNumber(line.sliced(8, placeEnd - 8), place, placeCount - 1))
            return;
        // The look-up halves the list: it must be in code order.
        if (std::uint32_t(code) < previous)
            return;
        // Equal codes may repeat; only a decrease fails the list.
        previous = std::uint32_t(code);
        rowStart_.push_back(std::uint32_t(start));
        rowEnd_.push_back(std::uint32_t(start + line.size()));
        rowCode_.push_back(std::uint32_t(code));
        rowPlace_.push_back(std::uint16_t(place));
    }
    // An empty list is damaged too, and prepareWord relies on a last row existing.
    if (rowCode_.empty())
        return;
    state_ = ListState::Read;
}

QList<QByteArray> PostalList::fields(qsizetype row) const {
    const QByteArrayView line =
        QByteArrayView(text_).sliced(rowStart_[row], rowEnd_[row] - rowStart_[row]);
    QList<QByteArray> parts;
    for (QByteArrayView part : splitTabs(line))
        parts.append(part.toByteArray());
    // Missing trailing fields are padded empty, so entry can read indexes up to 5.
    while (parts.size() < 6)
        parts.append(QByteArray());
    return parts;
}

PostalEntry PostalList::entry(qsizetype row) const {
    const QList<QByteArray> parts = fields(row);
    const Place& place = places_[rowPlace_[row]];
    PostalEntry e;
    e.code = QString::fromLatin1(parts[0]);
    e.prefecture = place.prefecture;
    e.city = place.city;
    e.prefectureKana = place.prefectureKana;
    e.cityKana = place.cityKana;
    e.town = QString::fromUtf8(parts[2]);
    e.townKana = QString::fromUtf8(parts[3]);
    e.street = QString::fromUtf8(parts[4]);
    e.company = QString::fromUtf8(parts[5]);
    return e;
}

std::pair<qsizetype, qsizetype> PostalList::codeRange(std::uint32_t from, std::uint32_t to) const {
    const auto first = std::lower_bound(rowCode_.begin(), rowCode_.end(), from);
    const auto last = std::lower_bound(first, rowCode_.end(), to);
    return {first - rowCode_.begin(), last - rowCode_.begin()};
}

SearchResult PostalList::lookUp(const QString& digits, qsizetype limit) const {
    SearchResult result;
    const auto clean = codeDigits(digits);
    if (!isUsable() || !clean || clean->isEmpty())
        return result;
    // Example: "123" gives scale 10000 and the codes from 1230000 up to, but not including,
    // 1240000. Seven digits give a range of one code.
    const std::uint32_t scale = powerOfTen(7 - int(clean->size()));
    const std::uint32_t prefix = clean->toUInt();
    const auto [first, last] = codeRange(prefix * scale, (prefix + 1) * scale);
    // total counts every match; entries holds at most limit of them.
    result.total = last - first;
    for (qsizetype row = first; row < last && result.entries.size() < limit; ++row)
        result.entries.append(entry(row));
    return result;
}

PostalList::Word PostalList::prepareWord(const QString& text) const {
    Word word;
    if (const auto digits = codeDigits(text); digits && !digits->isEmpty()) {
        word.codePrefix = true;
        const std::uint32_t scale = powerOfTen(7 - int(digits->size()));
        word.codeFrom = digits->toUInt() * scale;
        word.codeTo = word.codeFrom + scale;
        return word;
    }
    // Kanji names hold hiragana too (丸の内), the kana only katakana: the word is looked for as
    // typed and, when it holds hiragana, once more in katakana.
    word.spellings.append(text.toUtf8());
    // A word without hiragana is looked for once; otherwise its katakana form is added as a second
    // spelling.
    if (const QByteArray kana = katakanaOf(text).toUtf8(); kana != word.spellings.first())
        word.spellings.append(kana);
    word.places.assign(places_.size(), 0);
    word.townStart.assign(places_.size(), QList<QByteArray>());
    // One bit per row, 64 rows to a word, rounded up.
    word.rows.assign((rowCode_.size() + 63) / 64, 0);
    for (const QByteArray& w : word.spellings) {
        for (size_t p = 0; p < places_.size(); ++p) {
            const Place& place = places_[p];
            // A word inside a place's name or kana matches every row of that place at once.
            if (place.key.contains(w) || place.kanaKey.contains(w))
                word.places[p] = 1;
            if (word.places[p])
                continue;
            // A word that runs from the end of the city's name into the town ("区千代田").
            for (qsizetype k = 1; k < w.size(); ++k) {
                // UTF-8 continuation bytes start with bits 10, so only splits between whole
                // characters are tried.
                if ((uchar(w[k]) & 0xC0) == 0x80)
                    continue; // inside one character
                const QByteArrayView head = QByteArrayView(w).first(k);
                // Example: for "区千代田", a city name ending in "区" records "千代田". matches then looks
                // for that text at the start of the town or its kana.
                if (place.key.endsWith(head) || place.kanaKey.endsWith(head))
                    word.townStart[p].append(w.mid(k));
            }
        }
        // The rows whose own texts hold the word: one pass over the text, each hit's row marked.
        const char* base = text_.constData();
        // Only the rows' own lines: the file may go on after the last row it counts.
        const qsizetype end = qsizetype(rowEnd_.back());
        qsizetype at = rowsBegin_;
        while (at < end) {
            const void* hit = memmem(base + at, size_t(end - at), w.constData(), size_t(w.size()));
            if (!hit)
                break;
            const auto offset = std::uint32_t(static_cast<const char*>(hit) - base);
            // rowStart_ is ascending, so upper_bound minus one is the last row starting at or
            // before the hit.
            const auto row = std::upper_bound(rowStart_.begin(), rowStart_.end(), offset) -
                             rowStart_.begin() - 1;
            // Each row's line ends at its line end, which no word holds: a hit lies in one row.
            word.rows[size_t(row) / 64] |= std::uint64_t(1) << (row % 64);
            // Once a row is marked, its other hits add nothing, so the scan jumps past its line
            // end.
            at = std::max(qsizetype(rowEnd_[row]) + 1, qsizetype(offset) + 1);
        }
    }
    return word;
}

bool PostalList::matches(const Word& word, qsizetype row) const {
    if (word.codePrefix)
        return rowCode_[row] >= word.codeFrom && rowCode_[row] < word.codeTo;
    const std::uint16_t place = rowPlace_[row];
    // Cheapest tests first: the place bit, then the row bit, and only then the town text.
    if (word.places[place] || (word.rows[size_t(row) / 64] >> (row % 64)) & 1)
        return true;
    if (word.townStart[place].isEmpty())
        return false;
    // The town and its kana follow the code and the place number.
    QByteArrayView line =
        QByteArrayView(text_).sliced(rowStart_[row], rowEnd_[row] - rowStart_[row]);
    // The tab after the place number was checked by parse, so the town starts right after it.
    const qsizetype townAt = line.indexOf('\t', 8) + 1;
    line = line.sliced(townAt);
    const qsizetype kanaAt = line.indexOf('\t') + 1;
    const QByteArrayView town = kanaAt > 0 ? line.first(kanaAt - 1) : line;
    const QByteArrayView kana = kanaAt > 0 ? line.sliced(kanaAt) : QByteArrayView();
    for (const QByteArray& rest : word.townStart[place]) {
        if (town.startsWith(rest) || kana.startsWith(rest))
            return true;
    }
    return false;
}

SearchResult PostalList::search(const QString& text, qsizetype limit) const {
    if (!isUsable())
        return {};
    // A text of code digits and separators only goes straight to the code look-up, a blank text
    // included, which finds nothing.
    if (const auto digits = codeDigits(text.left(maxSearchCharacters)))
        return lookUp(*digits, limit);
    const QStringList texts = searchWords(text);
    if (texts.isEmpty())
        return {};
    std::vector<Word> words;
    qsizetype first = 0, last = size();
    for (const QString& t : texts) {
        words.push_back(prepareWord(t));
        // Code words narrow the rows scanned to the overlap of their ranges; an empty overlap
        // scans nothing.
        if (words.back().codePrefix) {
            const auto [from, to] = codeRange(words.back().codeFrom, words.back().codeTo);
            first = std::max(first, from);
            last = std::min(last, to);
        }
    }
    SearchResult result;
    for (qsizetype row = first; row < last; ++row) {
        // Every word must match each row kept.
        if (!std::all_of(words.begin(), words.end(),
                         [&](const Word& w) { return matches(w, row); }))
            continue;
        ++result.total;
        if (result.entries.size() < limit)
            result.entries.append(entry(row));
    }
    return result;
}

QString PostalList::addressForCode(const QString& sevenDigits) const {
    const auto digits = codeDigits(sevenDigits);
    // Only a full seven-digit code gives an address; a shorter prefix gives an empty text.
    if (!digits || digits->size() != 7)
        return QString();
    const SearchResult found = lookUp(*digits, 1000);
    if (found.entries.isEmpty())
        return QString();
    if (found.entries.size() == 1)
        return addressOf(found.entries.first());
    // Several towns under one code: what they all share, field by field from the prefecture.
    auto parts = [](const PostalEntry& e) {
        return QStringList{e.prefecture, e.city, e.town, e.street, e.company};
    };
    const QStringList firstParts = parts(found.entries.first());
    QString address;
    for (int i = 0; i < firstParts.size(); ++i) {
        // Example: two entries with the same prefecture and city but different towns give
        // prefecture plus city. The comparison stops at the first part that differs.
        const bool shared =
            std::all_of(found.entries.begin(), found.entries.end(),
                        [&](const PostalEntry& e) { return parts(e)[i] == firstParts[i]; });
        if (!shared)
            break;
        // Part 4 is the company, which gets the same ideographic space as in addressOf.
        if (i == 4 && !firstParts[i].isEmpty())
            address += QChar(0x3000);
        address += firstParts[i];
    }
    return address;
}

} // namespace vr::postal
