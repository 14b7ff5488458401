#pragma once
#include <QList>
#include <QString>

#include <functional>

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

// 0xRRGGBB; core/ below the window layer knows no QColor.
using Rgb = unsigned int;

// What the new-waybill command does to a field.
enum class OnNewWaybill { Keep, Empty };

struct FieldSpec {
    QString role;       // "recipient postal code", ...
    TwipRect place;     // inside the waybill picture
    int maxLength = 0;  // characters the user can type; 0: no limit
    double fontPt = 12; // point size on screen
    OnNewWaybill onNew = OnNewWaybill::Keep;
    bool keptAtStart = false; // restored at start-up while CheckAutoLoad is checked
    Rgb background = 0xFFFFC0;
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
};

// A toolbar image: index selects the command; container says where it lies.
enum class Container { MainWindow, SettingsPanel, WaybillPicture, OpenSavePanel, ContinuousPanel };

struct ImageSpec {
    int index = 0;
    Container container = Container::MainWindow;
    TwipRect place;
    QString tooltip;
    QString resource; // picture in the resources
};

// One editor kind: everything that makes the cash-on-delivery, ordinary or freight-collect editor
// what it is. Core code reads these tables and never asks which kind it runs.
struct EditorKind {
    QString caption;          // window caption, application title, message-box title
    QString dataSubfolder;    // under Add_Data
    QString settingsFileName; // in the per-user folder
    QString formDrawing;      // SVG resource of the on-screen form

    QList<FieldSpec> fields;
    QList<FormLabel> labels;
    QList<GroupSpec> optionGroups;
    QList<GroupSpec> checkGroups;
    QList<ImageSpec> images; // toolbar and waybill-picture images
    TwipRect swapButton;     // "⇔"

    QList<int> enterOrder; // enterOrder[i]: the field that follows field i on Enter
    QList<std::pair<int, int>> swapPairs;
    int acceptanceYear = -1, acceptanceMonth = -1, acceptanceDay = -1;
    int saveNameField = -1; // the field whose text is offered as a saved waybill's name
    int openImage = 12, saveImage = 13; // toolbar images of the open/save panel

    // New waybill: which option and check groups are cleared (in this order, after the fields),
    // and which fields are emptied once more at the end because a rule refilled them.
    QList<int> optionGroupsClearedOnNew;
    QList<int> checkGroupsClearedOnNew;
    QList<int> fieldsEmptiedLastOnNew;

    // How the waybill is stored (settings file and saved waybills) and printed.
    const SettingsLayout* settingsLayout = nullptr;
    const PrintLayout* printLayout = nullptr;

    // The rules only this kind has, raised synchronously by the model as the user's own
    // Change and Click events are.
    std::function<void(WaybillModel&, int field)> onFieldChanged;
    std::function<void(WaybillModel&, int group, int box)> onCheckClicked;
};

} // namespace vr
