// Any bytes as add5.sys, read by the import of a start with napp5 into the cash-on-delivery and
// the ordinary editor: never a crash, a mode that is a byte, a group folder name that cannot
// leave Add_Data, and never a trace of the recipient that was on screen before in a recipient
// field (the hand-over empties them first; no code page 932 byte decodes to the emoji used here).
#include "cod/cod_kind.h"
#include "core/files/address_book_files.h"
#include "core/link/address_book.h"
#include "core/model/waybill_model.h"
#include "ordinary/ordinary_kind.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

const QString old = QString::fromUtf8("\xF0\x9F\x98\x80");

[[noreturn]] void fail(const char* what, const QString& text = QString()) {
    std::fprintf(stderr, "add5.sys: %s: %s\n", what, text.toUtf8().constData());
    std::abort();
}

void checkKind(const vr::EditorKind& kind, const vr::AddressHandOver& handOver) {
    vr::WaybillModel model(kind);
    const vr::AddressBlock& to = kind.roles.recipient;
    QList<int> recipient{to.postalCode};
    recipient += to.addressLines;
    recipient += {to.name, to.phone};
    for (int field : recipient)
        model.setField(field, old);
    vr::link::emptyRecipient(model);
    vr::link::applyRecipient(model, handOver.recipient);
    vr::link::applySender(model, handOver.sender);
    for (int field : recipient) {
        if (model.field(field).contains(old))
            fail("the previous recipient is still there", model.field(field));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const vr::AddressHandOver handOver = vr::readAddressHandOver(bytes);
    if (handOver.mode < 0 || handOver.mode > 255)
        fail("mode is no byte", QString::number(handOver.mode));
    const QString& group = handOver.groupFolderName;
    if (!group.isEmpty() && (!group.startsWith(QLatin1String("Gro")) || group.contains(u'/') ||
                             group.contains(u'\\') || group.contains(QLatin1String(".."))))
        fail("group folder name leaves Add_Data", group);
    checkKind(vr::cod::codKind(), handOver);
    checkKind(vr::ordinary::ordinaryKind(), handOver);
    return 0;
}
