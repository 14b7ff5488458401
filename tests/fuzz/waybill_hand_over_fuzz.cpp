// Any bytes as fromYP.sys, the waybill an editor hands over: the reader never crashes; the
// recipient's fields hold no line end and no comma escape left unread, and are trimmed; a date
// read is one of the years the waybill's year box can mean; the document made from it is saved
// and read back with the same recipient, and lays out on its paper.
#include "companions/invoice/document/document_file.h"
#include "companions/invoice/document/document_pages.h"
#include "companions/invoice/document/waybill_hand_over.h"

#include <QByteArray>
#include <QDate>
#include <QString>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

[[noreturn]] void fail(const char* what, const QString& text = QString()) {
    std::fprintf(stderr, "fromYP.sys: %s: %s\n", what, text.toUtf8().constData());
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace vr::invoice;
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const WaybillHandOver handOver = readWaybillHandOver(bytes);
    const Recipient& to = handOver.recipient;
    for (const QString& field : {to.postalCode, to.address1, to.address2, to.name, to.phone}) {
        if (field.contains(u'\r'))
            fail("a CR inside a field", field);
        if (field.contains(QStringLiteral("#$%&")))
            fail("a comma escape left in a field", field);
        if (field != field.trimmed())
            fail("a field not trimmed", field);
    }
    if (handOver.accepted.isValid() &&
        (handOver.accepted.year() < 2000 || handOver.accepted.year() > 9999))
        fail("a year the waybill cannot mean", handOver.accepted.toString());

    const Document document =
        documentFromHandOver(handOver, DocumentKind::Invoice, 1, {}, QDate(2026, 1, 5));
    if (document.issued != (handOver.accepted.isValid() ? handOver.accepted : QDate(2026, 1, 5)))
        fail("the document's date is neither the waybill's nor today");
    const auto back = readDocument(documentBytes(document));
    if (!back)
        fail("the document made from it is not read back");
    const Recipient& again = back->recipient;
    if (again.postalCode != to.postalCode || again.address1 != to.address1 ||
        again.address2 != to.address2 || again.name != to.name || again.phone != to.phone ||
        again.honorific != to.honorific)
        fail("the recipient changed through the document file", again.name);
    if (back->issued != document.issued)
        fail("the date changed through the document file", back->issued.toString());
    if (layOutDocument(*back, Paper::A4).isEmpty())
        fail("no page laid out");
    return 0;
}
