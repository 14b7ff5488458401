#pragma once
#include "companions/invoice/document/document.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

namespace vr::invoice {

// One document per file, as UTF-8 JSON: the documents are セイカル's own and no other program
// reads them, so an item name in any script is kept as typed (code page 932 would turn 𠮷 into
// "?" for good). Reading is lenient: a missing or wrong member leaves its default; a file without
// an issuer (written before documents kept theirs) takes issuerWhenMissing.
QByteArray documentBytes(const Document& document);
std::optional<Document> readDocument(const QByteArray& bytes, const Issuer& issuerWhenMissing = {});

// The document being edited when the system ended the program (a logout, a kill), kept in the
// per-user folder and shown again at the next start, so that changes nobody could be asked about
// are not lost: the number it was opened or saved under and whether it keeps its own issuer come
// with it.
struct UnsavedDocument {
    Document document;
    int savedNumber = 0;
    bool keepsItsIssuer = false;
};
QString unsavedDocumentPath(const QString& perUserFolder);
QByteArray unsavedDocumentBytes(const UnsavedDocument& unsaved);
std::optional<UnsavedDocument> readUnsavedDocument(const QByteArray& bytes,
                                                   const Issuer& issuerWhenMissing);

// The issuer and the choices kept between runs, in the per-user folder.
struct InvoiceSettings {
    Issuer issuer;
    Rounding rounding = Rounding::Down;
    bool a5 = false; // A4 unless chosen
    QString printer;
    QString bankAccount; // the account last put on an invoice
    int dueDays = 30;    // an invoice's payment is due this many days after its date
};
QString settingsPath(const QString& perUserFolder);
QByteArray settingsBytes(const InvoiceSettings& settings);
InvoiceSettings readSettings(const QByteArray& bytes);
InvoiceSettings loadSettings(const QString& perUserFolder);
[[nodiscard]] bool saveSettings(const InvoiceSettings& settings, const QString& perUserFolder);

// What the list shows of a saved document.
struct ListedDocument {
    int number = 0;
    DocumentKind kind = DocumentKind::DeliveryNote;
    QDate issued;
    QString recipient;
};

// The documents' folder under the root folder: Add_Data/セイカル_帳票, its owner's alone, one
// file per document named by its number ("000123.json").
class DocumentStore {
public:
    explicit DocumentStore(const QString& rootFolder);
    const QString& folder() const { return folder_; }

    // Makes the folder when it is missing; false when it cannot be made.
    bool ensureFolder() const;
    // Every readable document, by number.
    QList<ListedDocument> list() const;
    std::optional<Document> load(int number, const Issuer& issuerWhenMissing = {}) const;
    // Written whole; a document of the same number is replaced.
    [[nodiscard]] bool save(const Document& document) const;
    bool remove(int number) const;
    bool exists(int number) const;
    // One past the highest number saved; 1 in an empty folder.
    int nextFreeNumber() const;

    QString pathOf(int number) const;

private:
    QString folder_;
};

// A document's number as people type it (full-width digits, blanks); nothing when it is no
// number from 1 to 999,999.
std::optional<int> readDocumentNumber(const QString& typed);
inline constexpr int largestDocumentNumber = 999'999;

} // namespace vr::invoice
