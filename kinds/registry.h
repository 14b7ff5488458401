#pragma once
#include <QList>
#include <QString>

namespace vr {

struct EditorKind;

// One waybill kind of the suite as the programs around the editors see it: the name a command
// line uses, the editor's program, the kind's name on screen and its tables. Made from the kind's
// row in kinds/kinds.cmake.
struct KindEntry {
    QString id;      // "cod", "ordinary", "collect"
    QString program; // the editor's program file, without the platform's executable suffix
    QString caption; // "代金引換", "普通", "着払": what the user picks
    QString form;    // "代金引換連票", "普通連票", "着払連票": the form's full name
    const EditorKind& (*kind)();
};

// Every kind, in the order the suite offers them: cash-on-delivery, ordinary, freight-collect.
const QList<KindEntry>& kindRegistry();

// The entry of this id; nullptr when there is none.
const KindEntry* findKind(const QString& id);

} // namespace vr
