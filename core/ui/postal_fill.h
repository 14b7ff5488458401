#pragma once
#include "core/postal/postal_list.h"

#include <QObject>
#include <QString>

#include <memory>

namespace vr {

class WaybillModel;
class WaybillView;
struct AddressBlock;

// A whole postal code typed into a block's postal-code box fills that block's empty first address
// line on Enter, with the words the postal-code search would give (the shared part when the code
// covers several towns). A line that holds anything is never changed, and the focus moves on as
// Enter always does. The list beside the programs is read at the first such Enter.
class PostalFill : public QObject {
    Q_OBJECT
public:
    PostalFill(WaybillModel& model, WaybillView& view, const QString& programFolder,
               QObject* parent);

private:
    void fill(const AddressBlock& block);

    WaybillModel& model_;
    WaybillView& view_;
    QString listPath_;
    std::unique_ptr<postal::PostalList> list_;
};

} // namespace vr
