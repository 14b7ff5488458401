// Any bytes as vrnamesNList.sys, read for a group folder of three files: never more names than
// files, and every name printed is a marked file the folder holds, so no name from the list can
// reach a file outside the group folder.
#include "core/files/address_book_files.h"
#include "core/link/address_book.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    static const QStringList folder = {QString::fromUtf8("\xE2\x96\xA0"
                                                         "a"),
                                       QStringLiteral("b"),
                                       QString::fromUtf8("\xE2\x96\xA0"
                                                         "c")};
    const QStringList order = vr::readOrderList(bytes, folder.size());
    if (order.size() > folder.size())
        std::abort();
    const QStringList members = vr::link::membersToPrint({2, QStringLiteral("/g"), order}, folder);
    if (members.size() > folder.size())
        std::abort();
    for (const QString& name : members) {
        if (!folder.contains(name) || !vr::isMarkedMember(name) || !vr::isBareFileName(name)) {
            std::fprintf(stderr, "printed a name the folder does not hold: %s\n",
                         name.toUtf8().constData());
            std::abort();
        }
    }
    return 0;
}
