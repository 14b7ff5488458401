#pragma once

namespace vr {

// What the editor can be asked to do, by name. A toolbar image runs one of these (the image's
// index stays the form's own name for the picture); keys bind to the same names.
enum class Command {
    New,
    Open,
    Save,
    ExportText,
    Print,
    Settings,
    CloseSettings, // the close image of the settings panel: closes it, never opens it
    Manual,
    WebPage,
    AddressBook,
    DeliveryNote,
    PostalSearchRecipient,
    PostalSearchSender,
    Accounts,
    GroupPrint,
    Preview,
};

} // namespace vr
