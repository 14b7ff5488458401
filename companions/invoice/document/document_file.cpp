/*
 * Reads and writes invoice documents, the document left open when the program ended, and the
 * settings, all as indented JSON. The unsaved document is a document object with two members
 * added, so it is written and read through documentBytes and readDocument. DocumentStore keeps one
 * file per document number in its folder. list() and nextFreeNumber() both find numbers by passing
 * file names without ".json" through readDocumentNumber.
 */
#include "companions/invoice/document/document_file.h"

#include "core/base/folders.h"
#include "core/base/whole_file.h"
#include "core/text/width.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

namespace vr::invoice {

namespace {

// A document of a few hundred lines is well under this; a larger file is no document of ours.
constexpr qint64 largestDocumentFile = qint64{1024} * 1024;
// A shop's documents over years; past this the list stops rather than taking the machine.
constexpr qsizetype mostListedDocuments = 20000;

// QDate::fromString gives an invalid date for a missing or malformed member, so an unset date
// reads back as invalid.
const QString dateFormat = QStringLiteral("yyyy-MM-dd");

// A missing or non-string member reads as an empty string, and every text read is cut to
// longestDocumentText characters.
QString text(const QJsonObject& object, const char* key) {
    return object.value(QLatin1String(key)).toString().left(longestDocumentText);
}

// The honorific is stored as its caption (様 or 御中), not as a number.
QJsonObject recipientObject(const Recipient& r) {
    return {{"postalCode", r.postalCode},
            {"address1", r.address1},
            {"address2", r.address2},
            {"name", r.name},
            {"honorific", honorificCaption(r.honorific)},
            {"phone", r.phone}};
}

Recipient recipientFrom(const QJsonObject& o) {
    Recipient r;
    r.postalCode = text(o, "postalCode");
    r.address1 = text(o, "address1");
    r.address2 = text(o, "address2");
    r.name = text(o, "name");
    // Anything but exactly 御中, including a missing member, reads as 様.
    r.honorific = text(o, "honorific") == honorificCaption(Honorific::Onchu) ? Honorific::Onchu
                                                                             : Honorific::Sama;
    r.phone = text(o, "phone");
    return r;
}

QJsonObject issuerObject(const Issuer& i) {
    return {{"name", i.name},
            {"address", i.address},
            {"phone", i.phone},
            {"registration", i.registration}};
}

// The braces follow Issuer's member order: name, address, phone, registration.
Issuer issuerFrom(const QJsonObject& o) {
    return {text(o, "name"), text(o, "address"), text(o, "phone"), text(o, "registration")};
}

// Every reader goes through this: text that is not JSON, or JSON whose top level is an array or a
// scalar, gives nothing.
std::optional<QJsonObject> objectIn(const QByteArray& bytes) {
    QJsonParseError error;
    const QJsonDocument json = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !json.isObject())
        return std::nullopt;
    return json.object();
}

} // namespace

// The tax rate is stored as a percentage. Reading maps 8 to the reduced rate and any other value
// to the standard one.
QByteArray documentBytes(const Document& d) {
    QJsonArray lines;
    for (const DocumentLine& line : d.lines) {
        lines.append(QJsonObject{{"item", line.item},
                                 {"quantity", line.quantity},
                                 {"unit", line.unit},
                                 {"unitPrice", line.unitPrice},
                                 {"rate", percentOf(line.rate)}});
    }
    QJsonObject o{{"kind", kindCaption(d.kind)},
                  {"number", d.number},
                  {"issued", d.issued.toString(dateFormat)},
                  {"recipient", recipientObject(d.recipient)},
                  {"issuer", issuerObject(d.issuer)},
                  {"lines", lines},
                  {"remarks", d.remarks},
                  {"rounding", roundingCaption(d.rounding)}};
    // Only an invoice stores its due date and account, so a delivery note reads back with an
    // invalid due date and an empty account.
    if (d.kind == DocumentKind::Invoice) {
        o.insert(QLatin1String("due"), d.due.toString(dateFormat));
        o.insert(QLatin1String("bankAccount"), d.bankAccount);
    }
    return QJsonDocument(o).toJson(QJsonDocument::Indented);
}

std::optional<Document> readDocument(const QByteArray& bytes, const Issuer& issuerWhenMissing) {
    const auto object = objectIn(bytes);
    if (!object)
        return std::nullopt;
    const QJsonObject& o = *object;
    Document d;
    // An unknown kind or rounding caption falls back to a delivery note or to rounding down.
    d.kind = readKind(text(o, "kind")).value_or(DocumentKind::DeliveryNote);
    // A missing number reads as 0. DocumentStore::load replaces it with the number in the file's
    // name.
    d.number = o.value(QLatin1String("number")).toInt();
    d.issued = QDate::fromString(text(o, "issued"), dateFormat);
    d.recipient = recipientFrom(o.value(QLatin1String("recipient")).toObject());
    const QJsonValue issuer = o.value(QLatin1String("issuer"));
    // Only a missing or non-object issuer takes the fallback. An issuer object with missing
    // members gives empty strings instead.
    d.issuer = issuer.isObject() ? issuerFrom(issuer.toObject()) : issuerWhenMissing;
    // Lines past mostDocumentLines are dropped. An entry that is not an object becomes an empty
    // line at the standard rate.
    for (const auto& value : o.value(QLatin1String("lines")).toArray()) {
        if (d.lines.size() >= mostDocumentLines)
            break;
        const QJsonObject l = value.toObject();
        d.lines.append(
            {text(l, "item"), text(l, "quantity"), text(l, "unit"), text(l, "unitPrice"),
             l.value(QLatin1String("rate")).toInt() == 8 ? TaxRate::Reduced : TaxRate::Standard});
    }
    d.remarks = text(o, "remarks");
    d.rounding = readRounding(text(o, "rounding")).value_or(Rounding::Down);
    d.due = QDate::fromString(text(o, "due"), dateFormat);
    d.bankAccount = text(o, "bankAccount");
    return d;
}

QString unsavedDocumentPath(const QString& perUserFolder) {
    return QDir(perUserFolder).filePath(QStringLiteral("vrinvoice_unsaved.json"));
}

// The freshly written document JSON is parsed again, and savedNumber and keepsItsIssuer are added
// to it. readDocument reads neither member, so they do not disturb it.
QByteArray unsavedDocumentBytes(const UnsavedDocument& unsaved) {
    QJsonObject o = QJsonDocument::fromJson(documentBytes(unsaved.document)).object();
    o.insert(QLatin1String("savedNumber"), unsaved.savedNumber);
    o.insert(QLatin1String("keepsItsIssuer"), unsaved.keepsItsIssuer);
    return QJsonDocument(o).toJson(QJsonDocument::Indented);
}

std::optional<UnsavedDocument> readUnsavedDocument(const QByteArray& bytes,
                                                   const Issuer& issuerWhenMissing) {
    const auto object = objectIn(bytes);
    auto document = readDocument(bytes, issuerWhenMissing);
    if (!object || !document)
        return std::nullopt;
    const int savedNumber = object->value(QLatin1String("savedNumber")).toInt();
    // A savedNumber outside 1 to 999,999, or a missing one (0), marks the document as never saved.
    // For example, 1,000,000 becomes 0, and keepsItsIssuer is then forced to false.
    const bool saved = savedNumber >= 1 && savedNumber <= largestDocumentNumber;
    // Only a saved document has an issuer of its own; any other takes the current one.
    return UnsavedDocument{*std::move(document), saved ? savedNumber : 0,
                           saved && object->value(QLatin1String("keepsItsIssuer")).toBool()};
}

QString settingsPath(const QString& perUserFolder) {
    return QDir(perUserFolder).filePath(QStringLiteral("vrinvoice.json"));
}

QByteArray settingsBytes(const InvoiceSettings& s) {
    return QJsonDocument(QJsonObject{{"issuer", issuerObject(s.issuer)},
                                     {"rounding", roundingCaption(s.rounding)},
                                     {"paper", s.a5 ? QStringLiteral("A5") : QStringLiteral("A4")},
                                     {"printer", s.printer},
                                     {"bankAccount", s.bankAccount},
                                     {"dueDays", s.dueDays}})
        .toJson(QJsonDocument::Indented);
}

// Bytes that are not a JSON object give the default settings whole. Otherwise each member is read
// on its own and falls back on its own.
InvoiceSettings readSettings(const QByteArray& bytes) {
    InvoiceSettings s;
    const auto object = objectIn(bytes);
    if (!object)
        return s;
    s.issuer = issuerFrom(object->value(QLatin1String("issuer")).toObject());
    s.rounding = readRounding(text(*object, "rounding")).value_or(Rounding::Down);
    // Any paper value other than exactly "A5" means A4.
    s.a5 = text(*object, "paper") == QLatin1String("A5");
    s.printer = text(*object, "printer");
    s.bankAccount = text(*object, "bankAccount");
    // A missing dueDays gives 30, and so does a value outside 0 to 366: 400 becomes 30, while 0 is
    // kept.
    const int dueDays = object->value(QLatin1String("dueDays")).toInt(30);
    s.dueDays = dueDays >= 0 && dueDays <= 366 ? dueDays : 30;
    return s;
}

// Any result other than Read, such as a missing file or one over 1 MiB, gives the default
// settings.
InvoiceSettings loadSettings(const QString& perUserFolder) {
    const FileRead read = readWholeFile(settingsPath(perUserFolder), largestDocumentFile);
    return read.result == FileReadResult::Read ? readSettings(read.bytes) : InvoiceSettings{};
}

// The folder is made first. The result is false when either the folder or the write fails.
bool saveSettings(const InvoiceSettings& settings, const QString& perUserFolder) {
    return ensurePerUserFolder(perUserFolder) &&
           writeWholeFile(settingsPath(perUserFolder), settingsBytes(settings));
}

DocumentStore::DocumentStore(const QString& rootFolder)
    : folder_(QDir(rootFolder).filePath(QStringLiteral("Add_Data/セイカル_帳票"))) {}

bool DocumentStore::ensureFolder() const {
    // The documents hold customers' addresses: the folder is its owner's alone.
    return ensurePerUserFolder(folder_);
}

// The number is padded to six digits, so 123 is stored as "000123.json".
QString DocumentStore::pathOf(int number) const {
    return QDir(folder_).filePath(QStringLiteral("%1.json").arg(number, 6, 10, QLatin1Char('0')));
}

// Names come in textual order and are sorted by number at the end: "2.json" lists before
// "000010.json". The cap counts documents kept, in name order and before sorting. A name that is
// no number, or a file that does not load, is skipped.
QList<ListedDocument> DocumentStore::list() const {
    QList<ListedDocument> listed;
    const QStringList names =
        QDir(folder_).entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name);
    for (const QString& name : names) {
        if (listed.size() >= mostListedDocuments)
            break;
        const auto number = readDocumentNumber(name.chopped(5));
        if (!number)
            continue;
        // Each document is read in full, but only its kind, date and recipient name are kept.
        const auto document = load(*number);
        if (!document)
            continue;
        listed.append({*number, document->kind, document->issued, document->recipient.name});
    }
    std::sort(listed.begin(), listed.end(),
              [](const auto& a, const auto& b) { return a.number < b.number; });
    return listed;
}

// Nothing comes back when the file cannot be read whole within 1 MiB or is not a JSON object.
std::optional<Document> DocumentStore::load(int number, const Issuer& issuerWhenMissing) const {
    const FileRead read = readWholeFile(pathOf(number), largestDocumentFile);
    if (read.result != FileReadResult::Read)
        return std::nullopt;
    auto document = readDocument(read.bytes, issuerWhenMissing);
    // The file's name is the number the list shows and the next save replaces.
    if (document)
        document->number = number;
    return document;
}

// The file is chosen by document.number, so the caller sets the number before saving.
bool DocumentStore::save(const Document& document) const {
    return ensureFolder() && writeWholeFile(pathOf(document.number), documentBytes(document));
}

// QFile::remove returns false when the file is absent or cannot be removed.
bool DocumentStore::remove(int number) const {
    return QFile::remove(pathOf(number));
}

bool DocumentStore::exists(int number) const {
    return QFileInfo::exists(pathOf(number));
}

// Every *.json name that reads as a number counts, even when the file does not load. The result is
// clamped to largestDocumentNumber.
int DocumentStore::nextFreeNumber() const {
    int highest = 0;
    const QStringList names = QDir(folder_).entryList({QStringLiteral("*.json")}, QDir::Files);
    for (const QString& name : names) {
        if (const auto number = readDocumentNumber(name.chopped(5)))
            highest = std::max(highest, *number);
    }
    return std::min(highest + 1, largestDocumentNumber);
}

// Typed text becomes half-width, then spaces and commas are removed: "１２,３４５" becomes "12345",
// which is 12,345. The six-character limit comes before toInt, so the value cannot overflow. Any
// non-digit, or all zeros, gives nothing.
std::optional<int> readDocumentNumber(const QString& typed) {
    const QString narrow = text::toHalfWidth(typed).remove(u' ').remove(u',');
    if (narrow.isEmpty() || narrow.size() > 6)
        return std::nullopt;
    for (QChar c : narrow) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
    }
    const int number = narrow.toInt();
    return number >= 1 ? std::optional<int>(number) : std::nullopt;
}

} // namespace vr::invoice
