// Any text typed into the name box: the cleaning must never crash; it removes exactly the 18
// characters no saved name keeps and nothing else; cleaning again changes nothing; and a name the
// store accepts after cleaning is a file directly in the data folder, never one of the names that
// a killed write leaves and the open list hides. The bytes are taken as UTF-16, the form the name
// box holds its text in.
#include "core/files/waybill_store.h"
#include "core/base/whole_file.h"

#include <QFileInfo>
#include <QString>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

[[noreturn]] void fail(const char* what, const QString& text) {
    std::fprintf(stderr, "saved name: %s: %s\n", what, text.toUtf8().constData());
    std::abort();
}

const QString forbidden = QStringLiteral("\"\\/:*?<>|\uFF02\uFFE5\uFF0F\uFF1A\uFF0A\uFF1F\uFF1C"
                                         "\uFF1E\uFF5C");

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString typed = QString::fromUtf16(reinterpret_cast<const char16_t*>(data),
                                             static_cast<qsizetype>(size / 2));
    const QString cleaned = vr::cleanWaybillName(typed);

    QString expected = typed;
    for (QChar c : forbidden)
        expected.remove(c);
    if (cleaned != expected)
        fail("cleaning removed other characters, or not all of the 18", cleaned);
    if (vr::cleanWaybillName(cleaned) != cleaned)
        fail("cleaning twice changed the name", cleaned);

    if (vr::checkWaybillName(cleaned) != vr::NameCheck::Usable)
        return 0;
    if (cleaned.isEmpty() || cleaned == QLatin1String(".") || cleaned == QLatin1String("..") ||
        cleaned.contains(QChar(0)) || cleaned.toUtf8().size() > 255)
        fail("an unusable name was accepted", cleaned);
    if (vr::isWriteLeftover(cleaned))
        fail("a usable name looks like a killed write's leftover", cleaned);
    const QString folder = QStringLiteral("/data/Add_Data/ハコリオ_代金引換");
    const vr::WaybillStore store(folder);
    if (QFileInfo(store.pathFor(cleaned)).absolutePath() != folder)
        fail("the saved file would lie outside the data folder", cleaned);
    return 0;
}
