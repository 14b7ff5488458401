#pragma once
#include "core/base/folders.h"
#include "core/kind/command.h"
#include "core/link/key_down.h"
#include "core/model/waybill_model.h"
#include "core/ui/copies_box.h"
#include "core/ui/editor_context.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <map>
#include <memory>

class QLabel;

namespace vr {

class AccountList;
class Dialogs;
class GroupPrinting;
class PrintPreview;
class CalibrationDialog;
class PrinterOffsetMemory;
class ImageButton;
class MaskShape;
class OpenSavePanel;
class PopupMenus;
class PostalSearch;
class PrintCommands;
class SelectAllEdit;
class SettingsPanel;
class Shell;
class WaybillView;

namespace link {
struct GroupHandOver;
}

// What the main window needs from outside: the platform's dialogs and shell, and the folders
// fixed at start.
struct WindowServices {
    Dialogs& dialogs;
    Shell& shell;
    Folders folders;
    bool optionOffExists = false; // optionoff.txt lies in the program folder
    QString pdfFolder;            // where the built-in PDF printer writes
    QString desktopFolder;        // where the text export writes; empty: the desktop's own
    PopupMenus* menus = nullptr;  // the pop-up menus; none: real menus over this window
    // The window is built in two steps: what its first paint shows, and, once that paint is on
    // the screen, the rest (completeWindow). Off: the whole window at once.
    bool completeAfterFirstPaint = false;
};

// The editor's one window: title band with the toolbar, copies box, the waybill picture and the
// panels that open over it. It mirrors the model and runs the toolbar's commands.
class MainWindow : public QWidget {
    Q_OBJECT
public:
    MainWindow(WaybillModel& model, WindowServices services, QWidget* parent = nullptr);
    ~MainWindow() override;

    // The part of the window its first paint does not show: the settings and open/save panels,
    // printing, the account list, the calibration and undo, the controls' names and the keys. Built
    // once; anything that needs it builds it first.
    void completeWindow();
    bool isComplete() const { return completed_; }

    WaybillModel& model() { return model_; }
    // The waybill, dialogs, shell and folders every part of the window works with.
    const EditorContext& context() const { return context_; }
    WaybillView* waybill() const { return waybill_; }
    // Those of completeWindow's part are none until it is built.
    SettingsPanel* settingsPanel() const { return settings_; }
    OpenSavePanel* openSavePanel() const { return openSave_; }
    PrintCommands* printCommands() const { return print_; }
    SelectAllEdit* copiesBox() const { return copies_; }
    AccountList* accountList() const { return accounts_; } // none: the kind keeps no accounts
    PostalSearch* postalSearch() const { return postal_; }
    ImageButton* image(int index) const;
    MaskShape* highlight(int index) const { return shapes_.value(index); }

    // The toolbar: the command of image `index`, run on release of any mouse button.
    void dispatch(int index, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    // A command by name, as the image that names it runs it; a key runs it as a left click.
    void runCommand(Command command, Qt::MouseButton button = Qt::LeftButton,
                    Qt::KeyboardModifiers modifiers = {});

    // The window's key-down handler; remote keys arrive here, the whole window built.
    link::KeyDownHandler& keyDownHandler() {
        completeWindow();
        return keyDown_;
    }

    void toggleSettingsPanel();
    void closeSettingsPanel();

    // A group handed over by the address book: the continuous-print panel over the title band,
    // the recipient block hidden under its hatched box, for the rest of the run.
    void enterGroupMode(const link::GroupHandOver& group);
    GroupPrinting* groupPrinting() const { return groupPrint_; }
    // Ctrl+Shift+P or the preview button of the settings panel: the print preview of the waybill
    // on screen, opened (or brought forward and redrawn) beside the window.
    void showPrintPreview();
    PrintPreview* printPreview() const;
    // 調整 on the settings panel: the calibration dialog (印字位置の調整), opened or brought
    // forward.
    void showCalibration();
    CalibrationDialog* calibrationDialog() const;
    PrinterOffsetMemory* printerOffsets() const { return offsetMemory_; }
    bool inGroupMode() const { return groupPanel_ != nullptr; }
    // Another window of the same editor is already open: this one must not open exactly over it.
    void openBesideAnother() { besideAnother_ = true; }

Q_SIGNALS:
    // Raised once for every way the window closes; the editor stores the waybill then.
    void closing();
    // Raised when completeWindow has built the rest of the window.
    void completed();

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The steps of building the window, in the order the constructor takes them.
    void setUpFrame();
    void buildTitleBand();
    void buildCopiesBox();
    void buildWaybillPicture();
    void buildSettingsPanel();
    void buildOpenSavePanel();
    void buildToolbar();
    void buildPanelImages();
    void buildAddressLinks();
    void buildAccountList();
    void buildPrinting();
    void buildCalibrationAndUndo();

    void addImage(ImageButton* image, int shapeIndex);
    void showHighlight(int index);
    void hideHighlight();
    // After a panel closes the typing goes on where it was: the field that had the focus last,
    // else the first field of the Enter order; never the copies box, where Enter prints.
    void focusBackOnWaybill();
    void followFocus(QWidget* old, QWidget* now);
    void focusBackLater(QWidget* from);
    void printWaybill();
    void fillCommands();

    const EditorContext context_;
    WaybillModel& model_;
    const bool optionOffExists_;
    const QString desktopFolder_;
    PopupMenus* menus_;
    QLabel* titleBand_ = nullptr;
    CopiesBox* copies_ = nullptr;
    QWidget* shadow_ = nullptr;
    QLabel* measuringLabel_ = nullptr;
    WaybillView* waybill_ = nullptr;
    SettingsPanel* settings_ = nullptr;
    OpenSavePanel* openSave_ = nullptr;
    PrintCommands* print_ = nullptr;
    std::unique_ptr<PopupMenus> ownMenus_;
    AccountList* accounts_ = nullptr;
    PostalSearch* postal_ = nullptr;
    GroupPrinting* groupPrint_ = nullptr;
    QPointer<PrintPreview> preview_;
    QPointer<CalibrationDialog> calibration_;
    PrinterOffsetMemory* offsetMemory_ = nullptr;
    QWidget* groupPanel_ = nullptr;   // PictureComR(0)
    QWidget* groupOverlay_ = nullptr; // PictureComR(1)
    QList<ImageButton*> images_;
    QHash<int, MaskShape*> shapes_; // by container: window, settings, picture, open/save
    QHash<int, int> shapeOfImage_;
    // What each image runs, and the one table of what each command does.
    QHash<int, Command> commandOfImage_;
    std::map<Command, std::function<void(Qt::MouseButton, Qt::KeyboardModifiers)>> commands_;
    int lastShape_ = 0;
    QPointer<QWidget> lastField_;
    QPointer<QWidget> focusBackFrom_; // the focus goes back to the field unless it moved from here
    link::KeyDownHandler keyDown_;
    bool closed_ = false;
    bool completed_ = false;
    bool completionAsked_ = false;
    bool centred_ = false;
    bool besideAnother_ = false;
};

// "Ver. 3.00" and five blanks: the version caption of the title band.
QString versionCaption(int major, int minor);

} // namespace vr
