/*
 * Describes each address part (its caption, length limit, join text and record line) and moves
 * entries between the part-indexed array and the address record's lines. partColumn looks a column
 * up by the enum's value, so the list below must stay in Part order. Entries compare exactly, part
 * by part, or loosely as the same addressee after folding width and dropping blanks and dashes.
 * valueProblem checks a value before it is kept: length first, then whether CP932 can hold every
 * character; oneLine flattens text from outside.
 */
#include "companions/names/book/address_entry.h"

#include "core/files/address_book_files.h"
#include "core/text/codepage.h"

#include <QRegularExpression>

namespace vr::names {

const QList<PartColumn>& partColumns() {
    // The limits are the address book's own: long enough for any Japanese address line, short
    // enough that a line still fits the waybill's boxes once the print shrinks it.
    static const QList<PartColumn> specs{
        {Part::PostalCode, QStringLiteral("郵便番号"), QStringLiteral("postal"), 8, QString(),
         AddressRecord::PostalCode},
        {Part::AddressLine1, QStringLiteral("住所1"), QStringLiteral("address1"), 40, QString(),
         AddressRecord::AddressLine1},
        {Part::AddressLine2, QStringLiteral("住所2"), QStringLiteral("address2"), 40,
         QStringLiteral(" "), AddressRecord::AddressLine2},
        {Part::AddressLine3, QStringLiteral("住所3"), QStringLiteral("address3"), 40,
         QStringLiteral(" "), AddressRecord::AddressLine3},
        {Part::Name, QStringLiteral("氏名"), QStringLiteral("name"), 30, QStringLiteral(" "),
         AddressRecord::Name},
        {Part::Phone, QStringLiteral("電話番号"), QStringLiteral("phone"), 15, QString(),
         AddressRecord::Phone},
    };
    return specs;
}

const PartColumn& partColumn(Part part) {
    // The enum's value is the list index, so reordering either the enum or the list breaks every
    // lookup.
    return partColumns()[int(part)];
}

bool AddressEntry::operator==(const AddressEntry& other) const {
    for (int i = 0; i < partCount; ++i) {
        if (values[i] != other.values[i])
            return false;
    }
    return true;
}

namespace {

QString comparable(const QString& text) {
    // NFKC folds full-width letters and digits to their plain forms; then blanks, hyphens, dashes
    // and the long-vowel mark go, so "１２３－４５６７" and "123 4567" both become "1234567".
    QString folded = text.normalized(QString::NormalizationForm_KC);
    folded.remove(QRegularExpression(QStringLiteral("[\\s\\-‐－ー]")));
    return folded;
}

} // namespace

bool AddressEntry::sameAddressee(const AddressEntry& other) const {
    const QString name = comparable((*this)[Part::Name]);
    // An empty name never matches, so two entries without names are not flagged even when their
    // postal codes agree.
    return !name.isEmpty() && name == comparable(other[Part::Name]) &&
           comparable((*this)[Part::PostalCode]) == comparable(other[Part::PostalCode]);
}

QStringList recordLines(const AddressEntry& entry) {
    return addressRecordLines(entry[Part::PostalCode], entry[Part::AddressLine1],
                              entry[Part::AddressLine2], entry[Part::AddressLine3],
                              entry[Part::Name], entry[Part::Phone]);
}

AddressEntry entryFromRecordLines(const QStringList& lines, qsizetype first) {
    const AddressRecord record = readAddressRecord(lines, first);
    AddressEntry entry;
    for (const PartColumn& column : partColumns())
        entry[column.part] = record.lines[column.recordLine].value_or(QString());
    return entry;
}

QString valueProblem(Part part, const QString& value) {
    const PartColumn& column = partColumn(part);
    if (value.size() > column.maxLength) {
        return QStringLiteral("%1が長すぎます（%2文字、上限%3文字）")
            .arg(column.caption)
            .arg(value.size())
            .arg(column.maxLength);
    }
    // A character the member file's code page cannot hold would be stored as "?"; those that
    // the code page maps by best fit (the wave dash, the minus sign) are kept.
    if (text::toCp932(value).count('?') == value.count(u'?'))
        return {};
    // Otherwise each character, a surrogate pair counted as one, is converted alone so the message
    // can name the first that comes back as "?".
    for (qsizetype i = 0; i < value.size(); ++i) {
        const qsizetype length = value.at(i).isHighSurrogate() && i + 1 < value.size() ? 2 : 1;
        const QString character = value.mid(i, length);
        if (character != QLatin1String("?") && text::toCp932(character) == "?")
            return QStringLiteral("%1の「%2」は保存できない文字です")
                .arg(column.caption, character);
        // Steps over the low half of a pair already checked.
        i += length - 1;
    }
    return {};
}

QString oneLine(const QString& value) {
    QString line = value;
    static const QRegularExpression breaks(QStringLiteral("[\\r\\n\\t]+"));
    // Each run of CR, LF and tab becomes a single blank, so "A\r\n\tB" gives "A B"; trimming then
    // removes a blank left by a break at either end.
    line.replace(breaks, QStringLiteral(" "));
    return line.trimmed();
}

} // namespace vr::names
