#pragma once
#include "core/ui/editor_context.h"

#include <QObject>
#include <QString>

namespace vr {

class WaybillView;
struct AddressBlock;

// The postal-code search beside each address block. A plain click starts the search program with
// the window's caption (and, for the left button, ">>>" and the block's postal code) and makes
// that block the one its answer fills; a click with Shift, Ctrl or Alt applies the last answer to
// the clicked block at once. The answer arrives as F9 with Shift.
class PostalSearch : public QObject {
    Q_OBJECT
public:
    // Side 0 is the recipient block, side 1 the sender block.
    PostalSearch(const EditorContext& context, WaybillView& view, QObject* parent);

    void imageClicked(int side, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    // Fills the search side from ynoC.sys, asking before a longer address line is cut back.
    void importResult();

    int searchSide() const { return searchSide_; }

private:
    const AddressBlock& block(int side) const;
    int addressLine(int side) const;
    void focusField(int field, bool caretAtEnd);

    const EditorContext context_;
    WaybillModel& model_;
    WaybillView& view_;
    int searchSide_ = 0;
};

// Told after the search was started when its answer cannot reach the window: the folder for the
// window's socket is not private.
QString resultCannotComeBack(const QString& socketFolder);

// The question before an address line that holds the result and more is cut back to it.
QString replaceAddressQuestion(const QString& present, const QString& result);

} // namespace vr
