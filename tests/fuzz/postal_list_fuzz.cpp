// Any bytes as the postal-code list, and any search text: the reader must never crash, a list it
// takes must answer a look-up of each of its own codes with lines of that code only, and what a
// search finds is never more than what it counts.
#include "core/postal/postal_list.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "postal list: %s\n", what);
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Input with a NUL is a search text, the NUL, then the list; without one the whole input is
    // the list and its first line the search text.
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const qsizetype nul = bytes.indexOf('\0');
    const QByteArray listBytes = nul >= 0 ? bytes.mid(nul + 1) : bytes;
    const vr::postal::PostalList list = vr::postal::PostalList::fromText(listBytes);
    const QString search =
        QString::fromUtf8(nul >= 0 ? bytes.left(nul) : bytes.left(bytes.indexOf('\n')));
    const vr::postal::SearchResult found = list.search(search, 20);
    if (found.entries.size() > found.total || found.entries.size() > 20)
        fail("more lines than counted");
    if (!list.isUsable()) {
        if (found.total != 0 || list.size() != 0)
            fail("an unusable list found something");
        return 0;
    }
    const vr::postal::SearchResult all = list.lookUp(QStringLiteral("0"), 5);
    for (const vr::postal::PostalEntry& entry :
         list.search(QStringLiteral("1"), 5).entries + all.entries) {
        const vr::postal::SearchResult same = list.lookUp(entry.code, 100);
        if (same.total == 0)
            fail("a code of the list not found");
        for (const vr::postal::PostalEntry& e : same.entries)
            if (e.code != entry.code)
                fail("a look-up listed another code");
        (void)list.addressForCode(entry.code);
    }
    return 0;
}
