#pragma once
#include "core/files/settings_layout.h"
#include "core/files/waybill_store.h"
#include "core/ui/editor_context.h"

#include <QWidget>

class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace vr {

class ImageButton;
class SelectAllEdit;

// Told when the shared folders of the address book are missing: the saved waybills and the
// transfer accounts both live there.
QString addressBookNeededText();

// The open/save panel PictureMMM(0) that opens over the left end of the toolbar: the saved
// waybills of the data folder, a name box, a button that opens or saves and a delete button.
// Whether it opens or saves is held by the captions alone; the name box keeps its text from one
// use to the next.
class OpenSavePanel : public QWidget {
    Q_OBJECT
public:
    // Saved waybills are written in the kind's settings-file layout, into the context's data
    // folder.
    OpenSavePanel(const EditorContext& context, bool optionOffExists, QWidget* parent);

    // The toolbar's "開く" (the kind's openImage) or "保存" (saveImage): shows the panel in that
    // mode at the window's top-left corner, when the address book is there to share Add_Data.
    void showFor(int imageIndex);

    // ImageOp(20) "閉じる": a release over it hides the panel.
    ImageButton* closeImage() const { return close_; }

private:
    void takeName(QListWidgetItem* item);
    void runAction();
    void deleteNamed();
    void focusNameBox();
    void showSavedNames();
    void showFolder(const QString& path);
    // The name box after cleaning, which the box then shows.
    QString cleanedName();
    // Tells the user when a name cannot be a file in the data folder; true when refused.
    bool refuseUnusable(const QString& name);

    const EditorContext context_;
    WaybillModel& model_;
    const SettingsLayout& layout_;
    const bool optionOffExists_;
    const WaybillStore store_;

    QLabel* title_ = nullptr;
    ImageButton* close_ = nullptr;
    QLabel* folderLabel_ = nullptr;
    QListWidget* files_ = nullptr;
    QPushButton* delete_ = nullptr;
    SelectAllEdit* name_ = nullptr;
    QPushButton* action_ = nullptr;
};

} // namespace vr
