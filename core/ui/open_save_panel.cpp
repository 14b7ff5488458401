#include "core/ui/open_save_panel.h"

#include "core/base/maker.h"
#include "core/model/waybill_model.h"
#include "core/ui/colours.h"
#include "core/ui/field_marks.h"
#include "core/ui/image_button.h"
#include "core/ui/select_all_edit.h"
#include "core/ui/twips.h"
#include "platform/widgets/dialogs.h"
#include "platform/widgets/shell.h"

#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QUrl>

// The close picture lives in the window library's resources; the panel may be built before the
// main window has registered them.
static void initPanelResources() {
    Q_INIT_RESOURCE(icons);
}

namespace vr {

namespace {

const QString openCaption = QStringLiteral("開く");
const QString saveCaption = QStringLiteral("保存");

// The same page as the toolbar's web image.

const QString companionTitle = QStringLiteral("[Vorelleアプリ]");
// The address book makes Add_Data when it is first started; without both there is nowhere
// shared to keep the waybills.
const QString needsAddressBook =
    QStringLiteral("この機能はナモリスをインストールして一度起動するとご利用いただけます\n"
                   "Vorelleホームページを開きますか？");

const QString missingFile = QStringLiteral("ファイルがありません");
const QString unusableName =
    QStringLiteral("このファイル名は使用できません\n別のファイル名を入力してください");

QString cannotSave(const QString& path) {
    return QStringLiteral("ファイルを保存できませんでした\n%1").arg(QDir::toNativeSeparators(path));
}

QString cannotRead(const QString& path) {
    return QStringLiteral("ファイルを読み込めませんでした\n%1").arg(QDir::toNativeSeparators(path));
}

QFont pointFont(const QFont& base, qreal points) {
    QFont font = base;
    font.setPointSizeF(points);
    return font;
}

} // namespace

QString addressBookNeededText() {
    return needsAddressBook;
}

OpenSavePanel::OpenSavePanel(const EditorContext& context, bool optionOffExists, QWidget* parent)
    : QWidget(parent), context_(context), model_(context.model),
      layout_(*context.model.kind().settingsLayout), optionOffExists_(optionOffExists),
      store_(context.folders.dataFolder) {
    initPanelResources();
    setObjectName(QStringLiteral("PictureMMM(0)"));
    setMouseTracking(true);
    setAutoFillBackground(true);
    resize(px(4575), px(5055));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, colour::ground);
    setPalette(pal);

    title_ = new QLabel(QStringLiteral("　") + openCaption, this);
    title_->setObjectName(QStringLiteral("LabelVVer(2)"));
    title_->setGeometry(px(TwipRect{0, 0, 4575, 720}));
    title_->setMouseTracking(true);
    title_->setFont(pointFont(title_->font(), 12));
    setPlate(title_, colour::band, colour::ground);

    close_ = new ImageButton(20, QStringLiteral(":/icons/close.svg"), this);
    close_->setGeometry(px(TwipRect{3840, 0, 720, 720}));
    close_->setToolTip(QStringLiteral("閉じる"));

    folderLabel_ = new QLabel(this);
    folderLabel_->setObjectName(QStringLiteral("LabelMMM"));
    // From its place to the same margin short of the panel's right edge.
    folderLabel_->setGeometry(px(360), px(840), px(4575 - 2 * 360), px(240));

    files_ = new QListWidget(this);
    files_->setObjectName(QStringLiteral("FileMMM"));
    files_->setGeometry(px(TwipRect{360, 1080, 2895, 2970}));
    files_->setFont(QFont(QStringLiteral("ＭＳ Ｐゴシック"), 12));

    delete_ = new QPushButton(QStringLiteral("削除"), this);
    delete_->setObjectName(QStringLiteral("CommandMMM(1)"));
    delete_->setGeometry(px(TwipRect{3480, 1080, 855, 495}));

    auto* nameLabel = new QLabel(QStringLiteral("ファイル名"), this);
    nameLabel->setObjectName(QStringLiteral("LabelMM"));
    nameLabel->setFont(pointFont(nameLabel->font(), 9.75));
    nameLabel->move(px(360), px(4200));
    nameLabel->adjustSize();

    name_ = new SelectAllEdit(this);
    name_->setObjectName(QStringLiteral("TextMMM"));
    name_->setGeometry(px(TwipRect{360, 4440, 2895, 270}));

    action_ = new QPushButton(openCaption, this);
    action_->setObjectName(QStringLiteral("CommandMMM(0)"));
    action_->setGeometry(px(TwipRect{3480, 4320, 855, 495}));

    connect(close_, &ImageButton::released, this, &QWidget::hide);
    connect(files_, &QListWidget::itemClicked, this, &OpenSavePanel::takeName);
    connect(action_, &QPushButton::clicked, this, &OpenSavePanel::runAction);
    connect(name_, &SelectAllEdit::enterPressed, this, &OpenSavePanel::runAction);
    connect(delete_, &QPushButton::clicked, this, &OpenSavePanel::deleteNamed);
}

void OpenSavePanel::showFor(int imageIndex) {
    const EditorKind& kind = model_.kind();
    const bool opening = imageIndex == kind.openImage;
    if (!opening && imageIndex != kind.saveImage)
        return;
    const Folders& folders = context_.folders;
    if (!savedWaybillsOffered(folders.rootFolder, folders.programFolder)) {
        if (context_.dialogs.message(companionTitle, needsAddressBook, Dialogs::Icon::Information,
                                     Dialogs::Buttons::YesNo) == Dialogs::Answer::Yes)
            context_.shell.openUrl(makerWebPage());
        return;
    }
    // A data folder that cannot be made shows an empty list; a save into it then says so.
    store_.ensureFolder();

    const QString& caption = opening ? openCaption : saveCaption;
    title_->setText(QStringLiteral("　") + caption);
    action_->setText(caption);
    if (!opening && kind.saveNameField() >= 0) {
        name_->setText(model_.field(kind.saveNameField()));
        cleanedName();
    }
    showSavedNames();
    showFolder(QDir::toNativeSeparators(store_.folder()));

    move(0, 0);
    show();
    raise();
    focusNameBox();
}

void OpenSavePanel::showFolder(const QString& path) {
    // A deep data folder would run past the panel's edge: its middle gives way, so both the
    // start and the folder's own name stay readable, and the whole path is the tooltip.
    const int width = folderLabel_->width();
    folderLabel_->setText(folderLabel_->fontMetrics().elidedText(path, Qt::ElideMiddle, width));
    folderLabel_->setToolTip(path);
}

void OpenSavePanel::takeName(QListWidgetItem* item) {
    name_->setText(item->text());
    focusNameBox();
}

void OpenSavePanel::runAction() {
    const QString name = cleanedName();
    if (name.isEmpty() || refuseUnusable(name))
        return;
    if (action_->text().contains(openCaption)) {
        switch (store_.open(model_, name, layout_, optionOffExists_)) {
        case SettingsReadResult::Read:
            break;
        case SettingsReadResult::Missing:
            context_.warn(missingFile);
            break;
        case SettingsReadResult::Unreadable:
            context_.warn(cannotRead(store_.pathFor(name)));
            break;
        }
    } else if (!store_.save(model_, name, layout_)) {
        // The panel stays so that the waybill can be saved under another name.
        context_.warn(cannotSave(store_.pathFor(name)));
        showSavedNames();
        focusNameBox();
        return;
    } else {
        tellUnstorable(context_, QStringLiteral("送り状「%1」").arg(name), storedTexts(model_));
    }
    hide();
    showSavedNames();
}

void OpenSavePanel::deleteNamed() {
    const QString name = cleanedName();
    if (name.isEmpty() || refuseUnusable(name) || !store_.holds(name))
        return;
    // A careless Enter must not delete a saved waybill.
    if (context_.dialogs.message(QStringLiteral("削除"), name + QStringLiteral(" を削除しますか？"),
                                 Dialogs::Icon::Warning,
                                 Dialogs::Buttons::YesNoDefaultNo) != Dialogs::Answer::Yes)
        return;
    store_.remove(name);
    showSavedNames();
}

void OpenSavePanel::focusNameBox() {
    name_->setFocus(Qt::OtherFocusReason);
    // Also when the box had the focus already, or the window is not active and gets no focus
    // event: the next key typed replaces the name.
    name_->selectAll();
}

void OpenSavePanel::showSavedNames() {
    files_->clear();
    files_->addItems(store_.names());
}

QString OpenSavePanel::cleanedName() {
    const QString cleaned = cleanWaybillName(name_->text());
    if (cleaned != name_->text())
        name_->setText(cleaned);
    return cleaned;
}

bool OpenSavePanel::refuseUnusable(const QString& name) {
    if (checkWaybillName(name) == NameCheck::Usable)
        return false;
    context_.warn(unusableName);
    focusNameBox();
    return true;
}

} // namespace vr
