#pragma once
#include "core/link/address_book.h"
#include "core/ui/editor_context.h"

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

namespace vr {

class Dialogs;
class Shell;
class WaybillModel;
struct PrintLayout;

// The continuous print of a group handed over by the address book (ImageOp(30)): one print
// set-up, one waybill with its copies for each marked member; one document on the built-in PDF
// printer, parts that each are a job of their own on a real printer (see PrintJob). The group
// folder is listed afresh every time. A progress box shows "n / m" and the member's name; its
// キャンセル stops between two members (on a real printer once the part in hand has gone to
// the printer) and what was printed so far is ended as a whole document.
class GroupPrinting : public QObject {
    Q_OBJECT
public:
    explicit GroupPrinting(const EditorContext& context, QObject* parent = nullptr);

    void setHandOver(link::GroupHandOver group) { group_ = std::move(group); }
    const link::GroupHandOver& handOver() const { return group_; }

    // The clock that names the PDFs.
    void setClock(std::function<QDateTime()> clock) { clock_ = std::move(clock); }

    void print();

    // Where the last group print on the built-in PDF printer wrote to; empty before.
    QString lastPdf() const { return lastPdf_; }

    // Before the first page, every member's pre-check in one list, asked whether to print anyway
    // when anything was found. The editor window turns it on.
    void setPreCheck(bool on) { preCheck_ = on; }

    // A print cancelled after k of m members: the next print of the same members asks whether to
    // go on from member k + 1, the first not printed. -1 when there is nothing to resume.
    int resumeIndex() const { return stoppedAt_; }

private:
    // The steps of a print: the marked members (empty, and said, when there are none), the
    // member to go on from, the pre-check's question, and the print itself, false when it failed
    // (and said so), with the members that could not be read.
    QStringList markedMembers(QStringList& missing);
    int resumeFrom(const QStringList& marked);
    bool preCheckPasses(const QStringList& members, const PrintLayout& layout);
    bool printMembers(const QStringList& marked, int from, const PrintLayout& layout,
                      QStringList& unreadable);

    const EditorContext context_;
    WaybillModel& model_;
    std::function<QDateTime()> clock_;
    link::GroupHandOver group_;
    QString lastPdf_;
    bool printing_ = false;
    bool preCheck_ = false;
    // The cancelled run: its group folder, its members in print order and the first not printed.
    QString stoppedFolder_;
    QStringList stoppedMembers_;
    int stoppedAt_ = -1;
};

// Asked at the start of a group print when the last print of the same members was cancelled.
QString resumeQuestion(int printed, const QString& nextMember);

// A group that has members but none marked for printing.
QString noMemberMarkedMessage();

// "3 / 120　山田太郎": the progress box's line while a member prints.
QString groupProgressText(int n, int total, const QString& member);

} // namespace vr
