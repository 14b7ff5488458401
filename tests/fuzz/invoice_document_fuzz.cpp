// Any bytes as a document file of セイカル (and as the document kept aside when the program was
// ended, and as its settings file): reading never crashes and keeps to its bounds; what was read
// is written and read again unchanged; its amounts are worked out and it lays out on A4 and A5.
#include "companions/invoice/document/document_file.h"
#include "companions/invoice/document/document_pages.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

// Only the first 2000 bytes of the document are printed, to keep the report short.
[[noreturn]] void fail(const char* what, const QByteArray& bytes = QByteArray()) {
    std::fprintf(stderr, "document file: %s\n%s\n", what, bytes.left(2000).constData());
    std::abort();
}

// A document's number, lines and texts within what the reader allows.
void checkBounds(const vr::invoice::Document& d) {
    using namespace vr::invoice;
    if (d.lines.size() > mostDocumentLines)
        fail("more lines than the bound");
    for (const DocumentLine& line : d.lines) {
        // The four texts of each line are held to the same length bound as the remarks and the
        // recipient's name.
        for (const QString& text : {line.item, line.quantity, line.unit, line.unitPrice}) {
            if (text.size() > longestDocumentText)
                fail("a text past the bound", text.toUtf8());
        }
    }
    if (d.remarks.size() > longestDocumentText || d.recipient.name.size() > longestDocumentText)
        fail("a text past the bound");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace vr::invoice;
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    // The re-reads below pass an empty Issuer, so the byte comparisons check that the written file
    // reads back the same without the current issuer.
    const Issuer current{QStringLiteral("ボレル茶舗"), {}, {}, QStringLiteral("T1234567890123")};

    // The same bytes are tried in turn as a document, as an unsaved document and as settings; each
    // check stands on its own.
    if (const auto document = readDocument(bytes, current)) {
        checkBounds(*document);
        const QByteArray written = documentBytes(*document);
        const auto again = readDocument(written, Issuer{});
        if (!again)
            fail("the written document is not read back", written);
        // The writer's bytes are compared rather than the documents themselves, so a second trip
        // through reader and writer must give the same file.
        if (documentBytes(*again) != written)
            fail("the document changed through the writer and the reader", written);
        const Reckoning reckoning = reckon(*again);
        if (reckoning.lineAmounts.size() != again->lines.size())
            fail("not one amount per line");
        // A total marked too large is let through; only totals not marked that way must fit the
        // form.
        if (!reckoning.totals.tooLarge &&
            (reckoning.totals.total > largestAmount || reckoning.totals.total < -largestAmount))
            fail("a total past the form's boxes");
        for (const Paper paper : {Paper::A4, Paper::A5}) {
            const QList<DocumentPage> pages = layOutDocument(*again, paper);
            // One page per linesPerPage lines, rounded up, and never fewer than one. If
            // linesPerPage were 10, then 0 lines give 1 page, 10 lines give 1 and 11 lines give 2.
            // The count must be the same on A4 and on A5.
            const qsizetype expected =
                std::max<qsizetype>(1, (again->lines.size() + linesPerPage - 1) / linesPerPage);
            if (pages.size() != expected)
                fail("pages do not follow the lines");
        }
    }

    if (const auto unsaved = readUnsavedDocument(bytes, current)) {
        checkBounds(unsaved->document);
        if (unsaved->savedNumber < 0 || unsaved->savedNumber > largestDocumentNumber)
            fail("a saved number out of range");
        // Only a document that was saved, with a nonzero number, may keep an issuer of its own.
        if (unsaved->keepsItsIssuer && unsaved->savedNumber == 0)
            fail("a document never saved keeps an issuer of its own");
        const auto again = readUnsavedDocument(unsavedDocumentBytes(*unsaved), Issuer{});
        if (!again || again->savedNumber != unsaved->savedNumber ||
            again->keepsItsIssuer != unsaved->keepsItsIssuer ||
            documentBytes(again->document) != documentBytes(unsaved->document))
            fail("the unsaved document changed through the writer and the reader");
    }

    // Settings are read from any bytes and never refused, so they are always checked.
    const InvoiceSettings settings = readSettings(bytes);
    if (settings.dueDays < 0 || settings.dueDays > 366)
        fail("a due date past a year");
    const QByteArray settingsWritten = settingsBytes(settings);
    // The settings are compared after one write and a read, because the first write may tidy what
    // was read from arbitrary bytes.
    if (settingsBytes(readSettings(settingsWritten)) != settingsWritten)
        fail("the settings changed through the writer and the reader", settingsWritten);
    return 0;
}
