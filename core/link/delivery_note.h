#pragma once
#include <QString>
#include <QStringList>

namespace vr {
class WaybillModel;
}

namespace vr::link {

// fromYP.sys in the per-user folder: the recipient and the acceptance date for the delivery-note
// companion, replaced on every hand-over.
QString deliveryNoteFileName();

// Its 26 lines, taken from the kind's field roles: the acceptance date as typed on line 11, the
// recipient's postal code, address (every address line after the first joined on one line), name
// and phone on lines 17 to 21, each with "," escaped; all other lines empty.
QStringList deliveryNoteLines(const WaybillModel& model);

// Written whole, code page 932 with CR LF, readable by its owner only. False when it could not
// be written; the previous file, if any, is then as it was.
[[nodiscard]] bool writeDeliveryNote(const WaybillModel& model, const QString& perUserFolder);

} // namespace vr::link
