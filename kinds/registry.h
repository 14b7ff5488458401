#pragma once
#include <QList>
#include <QString>

namespace vr {

struct EditorKind;

// One waybill kind of the suite as the programs around the editors see it: the name a command
// line uses, the editor's program, the kind's name on screen and its tables.
struct KindEntry {
    QString id;      // "cod", "ordinary", "collect"
    QString program; // the editor's program file, without the platform's executable suffix
    QString caption; // "代金引換", "普通", "着払": what the user picks
    const EditorKind& (*kind)();
};

// Every kind, in the order the suite offers them: cash-on-delivery, ordinary, freight-collect.
const QList<KindEntry>& kindRegistry();

// The entry of this id; nullptr when there is none.
const KindEntry* findKind(const QString& id);

} // namespace vr
