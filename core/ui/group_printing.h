#pragma once
#include "core/link/address_book.h"

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

namespace vr {

class Dialogs;
class Shell;
class WaybillModel;
struct EditorContext;

// The continuous print of a group handed over by the address book (ImageOp(30)): one print
// set-up, one waybill with its copies for each marked member, one document. The group folder is
// listed afresh every time. A progress box shows "n / m" and the member's name; its キャンセル
// stops between two members and the document printed so far is ended as a whole one.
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
    WaybillModel& model_;
    Dialogs& dialogs_;
    Shell& shell_;
    QString caption_;
    QString pdfFolder_;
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

// "5 件中 2 件を印刷しました。": how far a cancelled group print came.
QString groupCancelledText(int printed, int total);

// "3 / 120　山田太郎": the progress box's line while a member prints.
QString groupProgressText(int n, int total, const QString& member);

} // namespace vr
