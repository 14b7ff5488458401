#pragma once
#include <QString>

namespace vr {

class MainWindow;
struct EditorContext;

// "お届け先の保存、呼び出し": add5r.sys for the waybill on screen, then ナモリス started, brought
// to the front and sent "123_1". A file that cannot be written is told and nothing is started,
// so the address book never takes up an older waybill.
void sendToAddressBook(const EditorContext& context);

// Told when add5r.sys cannot be written.
QString sendFileNotWritten(const QString& path);

// The import of a start with "napp5", the last step before the window is shown. Without the
// address book's version marker the user is told (Yes opens the maker's page) and false is
// returned: the editor then ends at once, its window never shown and its settings not written.
// Otherwise one address fills the fields, or a group turns the window to group mode.
[[nodiscard]] bool importAtStart(MainWindow& window);

} // namespace vr
