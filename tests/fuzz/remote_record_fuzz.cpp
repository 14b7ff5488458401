// Any bytes as what a peer writes to an editor's socket: the record reader must never crash,
// never hand out a record longer than the limit, and take the same records whether the bytes
// arrive at once or in pieces (the first input byte chooses the piece sizes). Each record's text
// then goes through the key-down handler, which may run the import only for 120_1.
#include "core/link/key_down.h"
#include "core/link/remote_key.h"

#include <QByteArray>
#include <QList>

#include <cstdint>
#include <cstdlib>

namespace {

using namespace vr::link;

struct Taken {
    QList<Record> records;
    bool tooLarge = false;
};

Taken readAll(const QByteArray& bytes, int piece) {
    Taken taken;
    QByteArray buffer;
    for (qsizetype at = 0; at < bytes.size() && !taken.tooLarge; at += piece) {
        buffer += bytes.mid(at, piece);
        for (;;) {
            Record record;
            const ReadResult result = readRecord(buffer, record);
            if (result == ReadResult::NeedMore)
                break;
            if (result == ReadResult::TooLarge) {
                taken.tooLarge = true;
                break;
            }
            taken.records.append(record);
        }
    }
    return taken;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    const int piece = 1 + data[0] % 16;
    const QByteArray bytes(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    const Taken whole = readAll(bytes, int(bytes.size()) + 1);
    const Taken pieces = readAll(bytes, piece);
    if (whole.tooLarge != pieces.tooLarge || whole.records.size() != pieces.records.size())
        std::abort();
    int imports = 0;
    KeyDownHandler handler;
    handler.postalCodeResultImport = [&imports] { ++imports; };
    for (qsizetype i = 0; i < whole.records.size(); ++i) {
        const Record& record = whole.records[i];
        if (record.bytes != pieces.records[i].bytes || record.dwData != pieces.records[i].dwData)
            std::abort();
        if (quint32(record.bytes.size()) > largestRecordBytes)
            std::abort();
        const int before = imports;
        const QString text = recordText(record);
        handler.remoteKey(text);
        const auto key = parseRemoteKey(text);
        const bool f9Shift = key && key->keyCode == 120 && key->shift == 1;
        if (imports - before != (f9Shift ? 1 : 0))
            std::abort();
        // What the reader took is what a sender wrote.
        QByteArray again = encodeRecord(record);
        Record back;
        if (readRecord(again, back) != ReadResult::Record || back.bytes != record.bytes ||
            !again.isEmpty())
            std::abort();
    }
    return 0;
}
