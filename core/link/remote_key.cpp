/*
 * Converts remote keys between their "code_shift" text and the length-prefixed records that carry
 * them between programs. readRecord takes whole records off the front of a receive buffer. A
 * caller appends what arrived and calls it until it returns NeedMore.
 */
#include "core/link/remote_key.h"

#include "core/text/codepage.h"
#include "core/text/numbers.h"

#include <QtEndian>

#include <cmath>
#include <limits>

namespace vr::link {

namespace {

// The nearest 16-bit integer, a half going to the even neighbour as the Windows conversion does.
std::optional<int> nearestShort(double value) {
    if (!std::isfinite(value))
        return std::nullopt;
    // Example: 2.5 gives 2 and 3.5 gives 4, while 32767.6 rounds to 32768 and is refused.
    const double rounded = std::nearbyint(value);
    if (rounded < std::numeric_limits<qint16>::min() ||
        rounded > std::numeric_limits<qint16>::max())
        return std::nullopt;
    return int(rounded);
}

void appendLe32(QByteArray& bytes, quint32 value) {
    char le[4];
    qToLittleEndian(value, le);
    bytes.append(le, 4);
}

} // namespace

QString remoteKeyText(int keyCode, int shift) {
    return QStringLiteral("%1_%2").arg(keyCode).arg(shift);
}

std::optional<RemoteKey> parseRemoteKey(const QString& text) {
    const qsizetype cut = text.indexOf(QLatin1Char('_'));
    if (cut < 0)
        return std::nullopt;
    // Example: "120_1" is cut at index 3, giving key code 120 and shift 1.
    const auto keyCode = nearestShort(text::leadingNumber(text.left(cut)));
    const auto shift = nearestShort(text::leadingNumber(text.mid(cut + 1)));
    if (!keyCode || !shift)
        return std::nullopt;
    return RemoteKey{*keyCode, *shift};
}

QByteArray encodeRecord(const Record& record) {
    QByteArray bytes;
    bytes.reserve(recordHeaderSize + record.bytes.size());
    appendLe32(bytes, record.dwData);
    // cbData counts only the text bytes, not the 8-byte header.
    appendLe32(bytes, quint32(record.bytes.size()));
    bytes += record.bytes;
    return bytes;
}

Record keyRecord(const QString& text) {
    Record record;
    record.bytes = text::toCp932(text);
    // The NUL makes cbData at least 1, which keeps a key apart from an activation record.
    record.bytes.append('\0');
    return record;
}

Record activationRecord() {
    return Record{};
}

bool isActivation(const Record& record) {
    return record.bytes.isEmpty();
}

QString recordText(const Record& record) {
    // Bytes after the first NUL are dropped; without a NUL, the whole record is decoded.
    const qsizetype nul = record.bytes.indexOf('\0');
    return text::fromCp932(nul < 0 ? record.bytes : record.bytes.left(nul));
}

QByteArray encodeAnswer() {
    QByteArray bytes;
    appendLe32(bytes, recordAnswer);
    return bytes;
}

ReadResult readRecord(QByteArray& buffer, Record& record) {
    if (buffer.size() < recordHeaderSize)
        return ReadResult::NeedMore;
    // The size is checked before waiting for the body, so a peer announcing a huge record is
    // refused at once instead of being buffered.
    const quint32 size = qFromLittleEndian<quint32>(buffer.constData() + 4);
    if (size > largestRecordBytes)
        return ReadResult::TooLarge;
    if (buffer.size() < recordHeaderSize + qsizetype(size))
        return ReadResult::NeedMore;
    record.dwData = qFromLittleEndian<quint32>(buffer.constData());
    record.bytes = buffer.mid(recordHeaderSize, size);
    // Only this record leaves the buffer; bytes of the next record stay for the next call.
    buffer.remove(0, recordHeaderSize + size);
    return ReadResult::Record;
}

} // namespace vr::link
