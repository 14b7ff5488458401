/*
 * Starts the postal-code search program for an address block and puts its answer into that block's
 * postal code and first address line. The answer is read from the per-user folder through
 * readPostalResult. imageClicked either applies the last answer to the clicked block at once (with
 * a modifier key) or records the block in searchSide_ and starts the search. importResult later
 * fills the recorded block. In both paths the code and the address are written inside one
 * UndoableStep, so a single undo reverts both.
 */
#include "core/ui/postal_search.h"

#include "core/files/postal_result.h"
#include "core/link/companions.h"
#include "core/model/waybill_model.h"
#include "core/ui/companion_start.h"
#include "core/ui/select_all_edit.h"
#include "core/ui/waybill_view.h"
#include "platform/bus/socket_folder.h"
#include "platform/widgets/dialogs.h"

#include <QDir>

#include <cstdio>

namespace vr {

namespace {

const QString questionTitle = QStringLiteral("ジッパロ-住所自動入力機能");

} // namespace

QString replaceAddressQuestion(const QString& present, const QString& result) {
    return QStringLiteral("すでに住所が入力されています\r\n\r\n") + present +
           QStringLiteral("\r\n を\r\n") + result + QStringLiteral("\r\n に置き換えますか？");
}

QString resultCannotComeBack(const QString& socketFolder) {
    return QStringLiteral("ジッパロの検索結果をこの画面に受け取ることができません\r\n"
                          "（受け取りに使うフォルダ %1 が他の人からも使える状態です）\r\n"
                          "検索のあと、Shift キーを押しながら〒の画像をクリックすると"
                          "結果を入れられます")
        .arg(QDir::toNativeSeparators(socketFolder));
}

PostalSearch::PostalSearch(const EditorContext& context, WaybillView& view, QObject* parent)
    : QObject(parent), context_(context), model_(context.model), view_(view) {
    // The search is the one thing that waits for a key from another program: whoever runs the
    // editor from a terminal learns at once why the results will not arrive.
    if (const QString problem = bus::socketFolderProblem(); !problem.isEmpty())
        std::fprintf(stderr, "%s\n", problem.toLocal8Bit().constData());
}

// Any side other than 1 gives the recipient block, so an unexpected value falls back to the
// recipient.
const AddressBlock& PostalSearch::block(int side) const {
    const FieldRoles& roles = model_.kind().roles;
    return side == 1 ? roles.sender : roles.recipient;
}

// -1 when the block has no address lines, because value(0, -1) returns the default on an empty
// list.
int PostalSearch::addressLine(int side) const {
    return block(side).addressLines.value(0, -1);
}

// A field the view has no box for is skipped. With caretAtEnd false the caret stays wherever
// setFocus leaves it.
void PostalSearch::focusField(int field, bool caretAtEnd) {
    SelectAllEdit* edit = view_.field(field);
    if (!edit)
        return;
    edit->setFocus(Qt::OtherFocusReason);
    if (caretAtEnd)
        edit->setCursorPosition(int(edit->text().size()));
}

void PostalSearch::imageClicked(int side, Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
    const int postal = block(side).postalCode;
    // Window managers often keep Alt+click for themselves; Shift and Ctrl do the same here.
    if (modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) {
        // Reads the same result as importResult but applies it to the clicked side, and leaves
        // searchSide_ unchanged.
        const auto result = readPostalResult(context_.folders.perUserFolder);
        if (!result || result->postalCode.isEmpty())
            return;
        {
            const UndoableStep step(model_, QStringLiteral("〒"));
            model_.setField(postal, result->postalCode);
            // Unlike importResult, this replaces a longer address line without asking.
            if (!result->address.isEmpty())
                model_.setField(addressLine(side), result->address);
        }
        focusField(addressLine(side), true);
        return;
    }
    // Recorded before the start, even if the start then fails: the last plain click decides which
    // block importResult fills.
    searchSide_ = side;
    focusField(postal, false);
    QString argument = model_.kind().caption;
    // Only the left button sends the typed code, e.g. caption "X" and code "1234567" give
    // "X>>>1234567"; other buttons send just "X".
    if (button == Qt::LeftButton)
        argument += QStringLiteral(">>>") + model_.field(postal);
    // When the program cannot be started, the socket-folder warning below is not shown.
    if (!startCompanion(link::postalCodeSearch(), {argument}, context_))
        return;
    // Without a private socket folder the search's answer has no way back to this window.
    if (bus::socketFolder().isEmpty())
        context_.dialogs.message(link::companionMessageTitle(),
                                 resultCannotComeBack(bus::socketFolderPlace()),
                                 Dialogs::Icon::Warning, Dialogs::Buttons::Ok);
}

void PostalSearch::importResult() {
    const auto result = readPostalResult(context_.folders.perUserFolder);
    if (!result || result->postalCode.isEmpty())
        return;
    const int line = addressLine(searchSide_);
    // The code and the address it brings are one step to undo.
    const UndoableStep step(model_, QStringLiteral("〒"));
    // The code is written whatever the answer to the question below.
    model_.setField(block(searchSide_).postalCode, result->postalCode);
    if (!result->address.isEmpty()) {
        const QString present = model_.field(line);
        // True only when the line holds the result and more, e.g. present "ABC 1-1" and result
        // "ABC". Only then is the user asked, and No keeps the line. An empty line, an equal one,
        // or one that does not contain the result is replaced without asking.
        const bool longer =
            !present.isEmpty() && present.contains(result->address) && present != result->address;
        if (!longer ||
            context_.dialogs.message(
                questionTitle, replaceAddressQuestion(present, result->address),
                Dialogs::Icon::None, Dialogs::Buttons::YesNoDefaultNo) == Dialogs::Answer::Yes)
            model_.setField(line, result->address);
    }
    focusField(line, false);
}

} // namespace vr
