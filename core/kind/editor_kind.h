#pragma once
#include "core/kind/command.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace vr {

class WaybillModel;
struct PrintLayout;    // core/print
struct SettingsLayout; // core/files

// A place on the on-screen form in twips (1/1440 inch) inside its container.
struct TwipRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

struct TwipSize {
    int width = 0;
    int height = 0;
};

// 0xRRGGBB; core/ below the window layer knows no QColor.
using Rgb = unsigned int;

// What the new-waybill command does to a field.
enum class OnNewWaybill { Keep, Empty };

// What counts against a field's typing limit. An amount printed in the form's digit boxes counts
// its digits: the thousands separators of 1,234,567 take no box.
enum class LimitCounts { Characters, DigitsOfAmount };

// What a field holds. An amount is read as people type money ("¥5,000", "５０００円"): it
// prints as its plain digits in every row, a text that is no number prints nothing, is marked in
// the field and warned about before printing.
enum class FieldContent { Text, Amount };

struct FieldSpec {
    QString role;       // "recipient postal code", ...
    TwipRect place;     // inside the waybill picture
    int maxLength = 0;  // characters the user can type; 0: no limit
    double fontPt = 12; // point size on screen
    OnNewWaybill onNew = OnNewWaybill::Keep;
    bool keptAtStart = false; // restored at start-up while CheckAutoLoad is checked
    Rgb background = 0xFFFFC0;
    // A field that is never shown is still stored, restored and printed; only a file fills it,
    // so Enter never reaches it.
    bool shown = true;
    LimitCounts limitCounts = LimitCounts::Characters;
    // The field in the user's words, as the form's captions name it ("お届け先 おなまえ",
    // "受付日（日）"): warnings about the field use it.
    QString displayName;
    FieldContent content = FieldContent::Text;
};

// One address block of the form: the fields of one party, in the order the form shows them.
struct AddressBlock {
    int postalCode = -1;
    QList<int> addressLines;
    int name = -1;
    int phone = -1;
};

// A date on the form as its fields; -1 where the form has no box for that part.
struct DateFields {
    int year = -1;
    int month = -1;
    int day = -1;
};

// What the fields mean, for every rule that works on a meaning rather than an index: the swap,
// today's date at start, the name offered on saving and the links to the companions.
struct FieldRoles {
    AddressBlock recipient;
    AddressBlock sender;
    DateFields acceptanceDate; // today's date goes here at start-up
    DateFields deliveryDate;   // the date the sender asks for
    int itemName = -1;
    int timeBandGroup = -1; // option group of the delivery time bands
};

// The start-up check boxes the settings panel may offer in its frame "その他".
enum class StartupBox {
    AutoDay,  // CheckAutoDay: no date of today at start
    AutoLoad, // CheckAutoLoad: only the kept fields come back at start
};

// A grey (or white) caption printed over the form drawing.
struct FormLabel {
    QString text;
    TwipRect place;
    double fontPt = 9;
    Rgb color = 0x808080;
    bool vertical = false; // the block titles run top to bottom in the left bands
    bool centred = false;
};

struct ButtonSpec {
    QString caption;
    TwipRect place;     // inside the group's frame
    double fontPt = 0;  // 0: the window's default font
    QString labelBelow; // check boxes without caption carry a small label under them
    // A button that is never shown is still stored and restored; only a file selects it.
    bool shown = true;
};

struct GroupSpec {
    QString name;          // the control array's name: "Option2", "Check1", ...
    TwipRect frame;        // inside the waybill picture
    bool pushLook = false; // graphical (push-button) look
    bool doubleClickDeselects = false;
    bool visible = true;
    int initialSelection = -1; // option groups: selected when the form is built
    Rgb background = 0;        // 0: transparent
    QList<ButtonSpec> buttons;
    // The group belongs to the sender or the account (the bank kind, the account kind): it comes
    // back at start while CheckAutoLoad is checked. Every other group is the last parcel's and
    // starts clear then.
    bool keptAtStart = false;
    // The group in the user's words ("配達希望時間帯"): a screen reader names each button by it and
    // the button's caption ("配達希望時間帯 14～16").
    QString displayName;
};

// A toolbar image: index is the form's name for the picture, command what a click on it runs;
// container says where it lies.
enum class Container { MainWindow, SettingsPanel, WaybillPicture, OpenSavePanel, ContinuousPanel };

struct ImageSpec {
    int index = 0;
    Command command = Command::New;
    Container container = Container::MainWindow;
    TwipRect place;
    QString tooltip;
    QString resource; // picture in the resources
};

// A line of the text export's closing group: the label, then the field's text; written only when
// the field holds text.
struct LabelledField {
    QString label;
    int field = -1;
};

// What the text export writes beyond the address block and the dates.
struct TextExportSpec {
    QList<LabelledField> closingLines;
    // The first buttons of the time-band group name a band; the one after them says "no wish"
    // and leaves the band out.
    int timeBands = 6;
};

// The list of transfer accounts kept beside the account fields and shared with the maker's
// transfer program. Only a kind whose form carries a transfer account sets it.
struct AccountStoreSpec {
    int image = -1;    // the small image beside the account fields
    QList<int> fields; // symbol, check digit, number, holder: the four parts of an entry
};

// One editor kind: everything that makes the cash-on-delivery, ordinary or freight-collect editor
// what it is. Core code reads these tables and never asks which kind it runs.
struct EditorKind {
    QString caption;          // window caption, application title, message-box title
    QString dataSubfolder;    // under Add_Data
    QString settingsFileName; // in the per-user folder
    QString formDrawing;      // SVG resource of the on-screen form
    TwipSize pictureSize;     // the waybill picture that shows the form

    QList<FieldSpec> fields;
    QList<FormLabel> labels;
    QList<GroupSpec> optionGroups;
    QList<GroupSpec> checkGroups;
    QList<ImageSpec> images; // toolbar and waybill-picture images
    TwipRect swapButton;     // "⇔"
    // The caption in a vertical-writing font, where the blocks stand one above the other: the
    // arrow then runs up and down.
    bool swapCaptionVertical = false;
    // In group mode the hatched box "お届け先情報" (PictureComR(1)) covers the recipient block
    // here.
    TwipRect groupOverlay;

    FieldRoles roles;
    // enterOrder[i]: the field that follows field i on Enter; fields never shown have -1.
    QList<int> enterOrder;
    int enterStart = -1; // where the Enter order begins; the editor opens with the focus there
    int openImage = -1, saveImage = -1; // toolbar images of the open/save panel
    QList<StartupBox> startupBoxes;

    // New waybill: which option and check groups are cleared (in this order, after the fields),
    // and which fields are emptied once more at the end because a rule refilled them.
    QList<int> optionGroupsClearedOnNew;
    QList<int> checkGroupsClearedOnNew;
    QList<int> fieldsEmptiedLastOnNew;

    TextExportSpec textExport;
    std::optional<AccountStoreSpec> accountStore;

    // How the waybill is stored (settings file and saved waybills) and printed.
    const SettingsLayout* settingsLayout = nullptr;
    const PrintLayout* printLayout = nullptr;
    // The user-defined paper's width a fresh settings file starts with: as wide as the print
    // layout needs at offsets 0, so a new user's first print loses nothing at the right edge.
    double freshPaperWidth_mm = 220;

    // The rules only this kind has, raised synchronously by the model as the user's own
    // Change and Click events are.
    std::function<void(WaybillModel&, int field)> onFieldChanged;
    std::function<void(WaybillModel&, int group, int box)> onCheckClicked;

    // The swap exchanges the two address blocks part for part: postal code, each address line,
    // name and phone.
    QList<std::pair<int, int>> swapPairs() const;
    // A saved waybill is offered the recipient's name.
    int saveNameField() const { return roles.recipient.name; }
};

} // namespace vr
