#pragma once
#include <QByteArray>
#include <QString>

#include <optional>

namespace vr::link {

// A remote key: the key code and shift state of a key press that one program hands to the main
// window of another, as the text "120_1" (F9 with Shift).
struct RemoteKey {
    int keyCode = 0;
    int shift = 0; // 1 Shift, 2 Ctrl, 4 Alt, added together
};

// "123_1": the key code and the shift state in decimal.
QString remoteKeyText(int keyCode, int shift);

// The key code is the number before the first "_", the shift state the number after it, each read
// by the leading-number rule and taken to the nearest 16-bit integer. A text without "_", or with
// a number that no 16-bit integer holds, is no key at all.
std::optional<RemoteKey> parseRemoteKey(const QString& text);

// The record that carries a remote key between programs: dwData and cbData as 32-bit
// little-endian numbers, then cbData bytes of code page 932 text, normally with its NUL.
struct Record {
    quint32 dwData = 0;
    QByteArray bytes; // the cbData bytes
};

inline constexpr int recordHeaderSize = 8;
// No key text comes near this; a longer record is not ours and its connection is dropped.
inline constexpr quint32 largestRecordBytes = 4096;

QByteArray encodeRecord(const Record& record);
// A key: dwData 0, the text in code page 932 followed by one NUL, counted in cbData.
Record keyRecord(const QString& text);
// The request to bring the receiver's window to the front: a record without any bytes. A key
// always has at least its NUL, and an empty text would be no key anyway.
Record activationRecord();
bool isActivation(const Record& record);
// The text of a key record: its bytes up to the first NUL, decoded from code page 932.
QString recordText(const Record& record);

// The one-word answer the receiver writes after it has handled a record (also one it ignored).
inline constexpr quint32 recordAnswer = 1;
QByteArray encodeAnswer();

enum class ReadResult {
    NeedMore, // the buffer holds no whole record yet
    Record,   // a record was taken from the front of the buffer
    TooLarge, // cbData beyond the limit: the peer is not one of ours
};

// Takes the first whole record from the front of the bytes received so far.
ReadResult readRecord(QByteArray& buffer, Record& record);

} // namespace vr::link
