// Any bytes as a group member's file, printed after a member with a complete record: never a
// crash, and the second waybill never shows a value of the first (every recipient field is
// emptied before a member is read).
#include "cod/cod_kind.h"
#include "core/files/address_book_files.h"
#include "core/files/cp932_lines.h"
#include "core/link/address_book.h"
#include "core/model/waybill_model.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

const QString& folder() {
    static const std::unique_ptr<QTemporaryDir> dir = [] {
        auto made = QDir(QStringLiteral("/dev/shm")).exists()
                        ? std::make_unique<QTemporaryDir>(QStringLiteral("/dev/shm/member-XXXXXX"))
                        : std::make_unique<QTemporaryDir>();
        if (!made->isValid())
            std::abort();
        return made;
    }();
    static const QString path = dir->path();
    return path;
}

void write(const QString& name, const QByteArray& bytes) {
    QFile file(folder() + QLatin1Char('/') + name);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const QString first = QStringLiteral("1");
    static const QString second = QStringLiteral("2");
    // The first member's values: letters no code page 932 byte decodes to.
    static const QString mark = QString::fromUtf8("\xF0\x9F\x98\x80");
    static const bool written = [] {
        QStringList record(vr::addressRecordLineCount);
        for (int i = 0; i < vr::AddressRecord::usedLines; ++i)
            record[i] = mark;
        write(first, vr::cp932Lines(record));
        return true;
    }();
    (void)written;
    write(second, QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));

    vr::WaybillModel model(vr::cod::codKind());
    int printed = 0;
    vr::link::printGroupMembers(model, folder(), {first, second}, nullptr, [&] {
        if (++printed == 2) {
            for (int field = 0; field < 5; ++field) {
                if (model.field(field).contains(mark)) {
                    std::fprintf(stderr, "field %d kept the member before\n", field);
                    std::abort();
                }
            }
        }
    });
    return 0;
}
