#pragma once
#include "companions/invoice/document/document.h"
#include "companions/invoice/document/document_file.h"
#include "companions/invoice/document/document_pages.h"

#include <QMainWindow>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;
class QTreeWidget;

namespace vr {
class Dialogs;
}

namespace vr::invoice {

struct InvoiceWindowFolders {
    QString perUserFolder; // the issuer's settings, fromYP.sys
    QString rootFolder;    // the documents and the shared account list
    QString pdfFolder;     // where the built-in PDF printer writes
};

// セイカル's window: the saved documents listed by number, date and recipient on the left; the
// document being made on the right (kind, number, date, recipient, the item table with its
// amounts and the qualified invoice's totals, remarks, for an invoice the due date and the
// account) with the issuer's details kept between runs; preview and print on A4 or A5.
class InvoiceWindow : public QMainWindow {
    Q_OBJECT
public:
    InvoiceWindow(const InvoiceWindowFolders& folders, Dialogs& dialogs, QWidget* parent = nullptr);
    ~InvoiceWindow() override;

    static QString caption();

    // The waybill an editor handed over in fromYP.sys becomes a new document of the kind chosen,
    // with the next free number. The same hand-over taken up twice (the start and its key) makes
    // one document.
    void takeUpWaybill();

    // The document as the window shows it.
    Document currentDocument() const;
    // A document that keeps its issuer (one saved) shows and prints its own; any other takes the
    // issuer of the settings below, as they are typed, until it is saved.
    void showDocument(const Document& document, bool keepsItsIssuer = false);
    // The issuer of the settings into the document shown, for a saved document whose issuer
    // should now read as the shop's current details.
    void takeCurrentIssuer();
    // A fresh document of the kind chosen with the next free number.
    void newDocument();
    bool saveDocument();
    void openDocument(int number);
    // The chosen document as a new one: its lines and recipient, the next free number, today.
    void copyDocument(int number);
    void deleteDocument(int number);
    QList<ListedDocument> listedDocuments() const { return listed_; }
    // Prints on the printer chosen; the built-in PDF printer writes into the PDF folder.
    bool printCurrent();
    void showPreview();
    QString lastPdf() const { return lastPdf_; }

    // The line table, for the tests: typed cells and the amounts the window shows.
    QTableWidget* lineTable() const { return lineTable_; }
    QString totalsText() const;
    void setPrinter(const QString& name);

    // The system ends the program (a logout, a kill): the window closes the normal way and keeps
    // the issuer, but asks nothing, as nobody may be there to answer. A document with changes not
    // saved is kept aside and shown again, still unsaved, at the next start.
    void closeUnattended();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QWidget* makeDocumentForm();
    QWidget* makeListPanel();
    QWidget* makeIssuerPanel();
    void refreshList();
    void refreshTotals();
    void kindChanged();
    void addLine(const DocumentLine& line = {});
    void removeLine();
    // The issuer, rounding and paper as the panel shows them, kept in the per-user folder.
    InvoiceSettings shownSettings() const;
    void keepSettings();
    void fillAccounts(const QString& current);
    // Asks whether to save the document being edited when it changed since it was shown or
    // saved; false when the user cancels.
    bool mayLeaveDocument();
    // The document kept aside when the program was last ended unattended, shown unsaved.
    void restoreUnsavedDocument();
    void keepUnsavedDocument();
    int chosenNumber() const;
    Paper chosenPaper() const;
    void markRegistration();
    Issuer settingsIssuer() const;
    // The document's issuer as the form shows it, and whether the settings' issuer differs.
    void refreshIssuer();
    void markLine(int row);

    InvoiceWindowFolders folders_;
    Dialogs& dialogs_;
    DocumentStore store_;
    QList<ListedDocument> listed_;
    QByteArray shownBytes_;    // the document as shown or saved last: what "changed" means
    QByteArray takenHandOver_; // the last fromYP.sys taken up
    QString lastPdf_;
    int savedNumber_ = 0; // the number the document shown was opened or saved under
    // A saved document's own issuer; a document not yet saved takes the settings' issuer.
    Issuer documentIssuer_;
    bool keepsItsIssuer_ = false;
    bool filling_ = false;    // the window is being filled from a document
    bool unattended_ = false; // closing because the system ends the program

    QTreeWidget* list_ = nullptr;
    QComboBox* kind_ = nullptr;
    QLineEdit* number_ = nullptr;
    QDateEdit* issued_ = nullptr;
    QLineEdit* postalCode_ = nullptr;
    QLineEdit* address1_ = nullptr;
    QLineEdit* address2_ = nullptr;
    QLineEdit* name_ = nullptr;
    QComboBox* honorific_ = nullptr;
    QLineEdit* phone_ = nullptr;
    QLabel* documentIssuerText_ = nullptr;
    QPushButton* takeCurrentIssuer_ = nullptr;
    QTableWidget* lineTable_ = nullptr;
    QLabel* totals_ = nullptr;
    QPlainTextEdit* remarks_ = nullptr;
    QWidget* invoicePart_ = nullptr;
    QDateEdit* due_ = nullptr;
    QComboBox* account_ = nullptr;
    QLineEdit* issuerName_ = nullptr;
    QLineEdit* issuerAddress_ = nullptr;
    QLineEdit* issuerPhone_ = nullptr;
    QLineEdit* registration_ = nullptr;
    QComboBox* rounding_ = nullptr;
    QComboBox* paper_ = nullptr;
    QComboBox* printer_ = nullptr;
};

} // namespace vr::invoice
