/*
 * Reads and writes the address book's exchange files: the add5.sys hand-over, a group's order list
 * and member files, and the record lines the editor writes. Reading splits the bytes with
 * readCp932Lines under a line cap, and every value passes through unescapeExchange and then
 * boundedValue before it lands in an AddressRecord or SenderSection. readAddressHandOver takes the
 * mode from the first line and the group folder from the second, and only in mode 0 goes on to the
 * recipient record and the first sender section. Writing goes the other way through
 * escapeExchange.
 */
#include "core/files/address_book_files.h"

#include "core/files/cp932_lines.h"
#include "core/text/bounded.h"
#include "core/text/escapes.h"
#include "core/text/numbers.h"
#include "core/base/whole_file.h"

#include <QDir>

#include <cmath>

namespace vr {

namespace {

// Far beyond any add5.sys or member file; what lies past it is never looked at.
constexpr qsizetype handOverLinesRead = 4096;

// The blank inside the address and name keys is the ideographic blank.
struct KeyText {
    SenderKey key;
    const char16_t* shortForm;
};
// The entries follow SenderKey's order, since senderKeyText indexes this array by int(key);
// reordering either one gives keys the wrong text.
constexpr KeyText keyTexts[] = {
    {SenderKey::PostalCode, u"郵便番号:"},   {SenderKey::AddressLine1, u"住所１　:"},
    {SenderKey::AddressLine2, u"住所２　:"}, {SenderKey::AddressLine3, u"住所３　:"},
    {SenderKey::Name, u"お名前　:"},         {SenderKey::Phone, u"電話番号:"},
};

const QString senderPrefix = QStringLiteral("(送元)");

std::optional<SenderKey> keyOf(const QString& key) {
    for (const KeyText& k : keyTexts) {
        const QString shortForm = QString::fromUtf16(k.shortForm);
        if (key == shortForm || key == senderPrefix + shortForm)
            return k.key;
    }
    return std::nullopt;
}

// Either marker both opens and closes a section, so a waybill marker can close what a recipient
// marker opened.
bool isMarker(const QString& line) {
    return line == recipientMarker() || line == waybillMarker();
}

} // namespace

QString recipientMarker() {
    return QStringLiteral("-----相手情報-----");
}

QString waybillMarker() {
    return QStringLiteral("-----送状情報-----");
}

QString senderKeyText(SenderKey key) {
    return senderPrefix + QString::fromUtf16(keyTexts[int(key)].shortForm);
}

AddressRecord readAddressRecord(const QStringList& lines, qsizetype first) {
    AddressRecord record;
    for (int i = 0; i < AddressRecord::usedLines; ++i) {
        if (first + i < lines.size())
            record.lines[i] = text::boundedValue(text::unescapeExchange(lines[first + i]));
    }
    return record;
}

SenderSection readSenderSection(const QStringList& lines, qsizetype from) {
    SenderSection section;
    bool open = false;
    for (qsizetype i = from; i < lines.size(); ++i) {
        const QString& line = lines[i];
        // The first marker opens the section and the next one ends the scan; lines before the
        // opening marker are never looked at for keys.
        if (isMarker(line)) {
            if (open)
                break;
            open = true;
            continue;
        }
        if (!open)
            continue;
        // Only the first colon splits key from value, so a value may itself hold colons; a line
        // without one, or with an unknown key, is passed over, and a repeated key overwrites the
        // earlier value.
        const qsizetype colon = line.indexOf(u':');
        if (colon < 0)
            continue;
        if (const auto key = keyOf(line.left(colon + 1)))
            section.values[int(*key)] =
                text::boundedValue(text::unescapeExchange(line.mid(colon + 1)));
    }
    return section;
}

QString groupFolderName(const QString& groupLine) {
    const std::optional<double> number = text::heldLeadingNumber(groupLine);
    // A line with no leading number, or one that is not finite, names no folder.
    if (!number || !std::isfinite(*number))
        return QString();
    return QStringLiteral("Gro") + text::plainDecimal(*number);
}

AddressHandOver readAddressHandOver(const QByteArray& bytes) {
    AddressHandOver handOver;
    const QStringList lines = readCp932Lines(bytes, handOverLinesRead);
    if (!lines.isEmpty()) {
        // The mode is taken as a byte: a value no byte holds cannot be converted and leaves 0.
        const std::optional<double> mode = text::heldLeadingNumber(lines[0]);
        // The mode is rounded to the nearest whole number and kept only within 0 to 255: 2.4 gives
        // mode 2, while 300 or a line without a number leaves mode 0.
        if (mode) {
            const double rounded = std::nearbyint(*mode);
            if (rounded >= 0 && rounded <= 255)
                handOver.mode = int(rounded);
        }
    }
    // The group name is read before the mode test, so every mode gets it, even mode 0.
    if (lines.size() > 1)
        handOver.groupFolderName = groupFolderName(lines[1]);
    // Any group mode returns here, leaving the recipient and sender with all values missing.
    if (handOver.mode != 0)
        return handOver;
    handOver.recipient = readAddressRecord(lines, handOverRecordLine);
    handOver.sender = readSenderSection(lines, handOverSectionLine);
    return handOver;
}

// Rejecting separators, "." and ".." keeps a name from the order list from reaching outside the
// group folder.
bool isBareFileName(const QString& name) {
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") &&
           !name.contains(u'/') && !name.contains(u'\\') && !name.contains(QChar(0));
}

bool isMarkedMember(const QString& fileName) {
    return fileName.startsWith(QChar(0x25A0));
}

QStringList listGroupMembers(const QString& groupFolder) {
    if (groupFolder.isEmpty())
        return {};
    // Without QDir::Hidden the dot files stay out; without QDir::System so do pipes and devices.
    return QDir(groupFolder).entryList(QDir::Files, QDir::Name);
}

QStringList readOrderList(const QByteArray& bytes, qsizetype count) {
    // A count of zero or less reads nothing at all.
    if (count <= 0)
        return {};
    QStringList names = readCp932Lines(bytes, count);
    for (QString& name : names)
        name = text::boundedValue(name);
    return names;
}

std::optional<AddressRecord> readMemberFile(const QString& path) {
    const FileRead read = readWholeFile(path);
    if (read.result != FileReadResult::Read)
        return std::nullopt;
    // Only the first seven lines are split and decoded; the rest of a member file is never looked
    // at.
    return readAddressRecord(readCp932Lines(read.bytes, AddressRecord::usedLines));
}

QStringList addressRecordLines(const QString& postalCode, const QString& addressLine1,
                               const QString& addressLine2, const QString& addressLine3,
                               const QString& name, const QString& phone) {
    // The list starts as 21 empty strings, so the Unused line and every line after Phone are
    // written empty.
    QStringList lines(addressRecordLineCount);
    lines[AddressRecord::PostalCode] = text::escapeExchange(postalCode);
    lines[AddressRecord::AddressLine1] = text::escapeExchange(addressLine1);
    lines[AddressRecord::AddressLine2] = text::escapeExchange(addressLine2);
    lines[AddressRecord::AddressLine3] = text::escapeExchange(addressLine3);
    lines[AddressRecord::Name] = text::escapeExchange(name);
    lines[AddressRecord::Phone] = text::escapeExchange(phone);
    return lines;
}

} // namespace vr
