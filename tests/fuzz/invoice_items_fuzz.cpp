// Any bytes as ITEMS.csv for vrinvoice --pdf: reading never crashes; every row is taken or refused
// at most once, refused rows name their line; every line taken has a rate and an amount the form
// can hold, and the document of those lines is saved and read back with the same lines, its
// totals worked out and laid out.
#include "companions/invoice/document/document_file.h"
#include "companions/invoice/document/document_pages.h"
#include "companions/invoice/document/items_csv.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

[[noreturn]] void fail(const char* what, const QString& text = QString()) {
    std::fprintf(stderr, "ITEMS.csv: %s: %s\n", what, text.toUtf8().constData());
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace vr::invoice;
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    for (const Rounding rounding : {Rounding::Down, Rounding::HalfUp, Rounding::Up}) {
        const ItemsRead read = readItems(bytes, rounding);
        if (!read.error.isEmpty()) {
            if (!read.lines.isEmpty() || !read.refused.isEmpty())
                fail("rows taken from a file that is no CSV text", read.error);
            continue;
        }
        int line = 0;
        for (const RefusedItem& refused : read.refused) {
            if (refused.line <= line)
                fail("refused rows do not rise", refused.reason);
            if (refused.reason.isEmpty())
                fail("a row refused without a reason");
            line = refused.line;
        }
        for (const DocumentLine& taken : read.lines) {
            const LineAmount amount = lineAmount(taken.quantity, taken.unitPrice, rounding);
            if (amount.state == LineAmount::State::NotANumber ||
                amount.state == LineAmount::State::TooLarge)
                fail("a line taken without an amount", taken.unitPrice);
            if (amount.yen > largestAmount || amount.yen < -largestAmount)
                fail("an amount past the form's boxes", taken.unitPrice);
            if (amount.state == LineAmount::State::None && taken.item.isEmpty())
                fail("a line taken with neither item nor price");
        }

        Document document;
        document.number = 1;
        document.rounding = rounding;
        document.lines = read.lines;
        const auto back = readDocument(documentBytes(document));
        if (!back)
            fail("the document of the lines is not read back");
        if (back->lines.size() != read.lines.size())
            fail("lines lost through the document file");
        for (qsizetype i = 0; i < back->lines.size(); ++i) {
            const DocumentLine& a = read.lines[i];
            const DocumentLine& b = back->lines[i];
            if (a.item != b.item || a.quantity != b.quantity || a.unit != b.unit ||
                a.unitPrice != b.unitPrice || a.rate != b.rate)
                fail("a line changed through the document file", a.item);
        }
        const Reckoning reckoning = reckon(*back);
        if (!reckoning.complete)
            fail("a line taken cannot be worked out again");
        layOutDocument(*back, Paper::A4);
    }
    return 0;
}
