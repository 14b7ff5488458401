#include "core/ui/main_window.h"

#include "core/base/desktop_folder.h"
#include "core/base/maker.h"
#include "core/files/printer_offsets.h"
#include "core/ui/account_list.h"
#include "core/ui/address_book_link.h"
#include "core/ui/calibration_dialog.h"
#include "core/ui/colours.h"
#include "core/ui/companion_start.h"
#include "core/ui/control_names.h"
#include "core/ui/copies_box.h"
#include "core/ui/group_printing.h"
#include "core/ui/image_button.h"
#include "core/ui/mask_shape.h"
#include "core/ui/open_save_panel.h"
#include "core/ui/postal_fill.h"
#include "core/ui/postal_search.h"
#include "core/ui/print_commands.h"
#include "core/ui/print_preview.h"
#include "core/ui/printer_offset_memory.h"
#include "core/ui/select_all_edit.h"
#include "core/ui/settings_panel.h"
#include "core/ui/startup_trace.h"
#include "core/ui/text_export_command.h"
#include "core/ui/twips.h"
#include "core/ui/undo_keys.h"
#include "core/ui/waybill_view.h"
#include "core/ui/window_keys.h"
#include "platform/widgets/manual.h"
#include "platform/widgets/popup_menu.h"
#include "platform/widgets/shell.h"
#include "version.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QFocusEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QUrl>

// The toolbar pictures are linked in from the window library; they must be registered by hand.
static void initUiResources() {
    Q_INIT_RESOURCE(icons);
}

namespace vr {

namespace {

// The window's client area. Its outer size of 11970 by 8595 twips includes the frame the
// desktop draws, which is the desktop's to choose here.
constexpr int clientWidth = 792;
constexpr int clientHeight = 542;
constexpr int titleBandHeight = 64; // 960 twips
constexpr int besideAnotherStep = 32;

} // namespace

QString versionCaption(int major, int minor) {
    return QStringLiteral("Ver. %1.%2     ").arg(major).arg(minor, 2, 10, QLatin1Char('0'));
}

MainWindow::MainWindow(WaybillModel& model, WindowServices services, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint),
      context_{model, services.dialogs, services.shell, services.folders, services.pdfFolder},
      model_(model), optionOffExists_(services.optionOffExists),
      desktopFolder_(services.desktopFolder), menus_(services.menus) {
    initUiResources();
    setUpFrame();
    buildTitleBand();
    buildCopiesBox();
    startupMark("window: frame and copies");
    buildWaybillPicture();
    startupMark("window: waybill picture");
    buildToolbar();
    // The postal-code links tell at once when their results could not come back.
    buildAddressLinks();
    startupMark("window: toolbar, address links");
    // The field typed in last is where the focus returns when a panel closes.
    connect(qApp, &QApplication::focusChanged, this, &MainWindow::followFocus);
    if (!services.completeAfterFirstPaint)
        completeWindow();
}

void MainWindow::completeWindow() {
    if (completed_)
        return;
    completed_ = true;
    buildSettingsPanel();
    buildOpenSavePanel();
    buildPanelImages();
    startupMark("window: panels");
    buildAccountList();
    buildPrinting();
    buildCalibrationAndUndo();
    // Names and keys last: they reach every control built above.
    nameControls(*this);
    new WindowKeys(*this);
    startupMark("window: completed");
    Q_EMIT completed();
}

void MainWindow::paintEvent(QPaintEvent* event) {
    QWidget::paintEvent(event);
    // After the paint in hand is on the screen: the events that are already waiting come first.
    if (!completed_ && !completionAsked_) {
        completionAsked_ = true;
        QMetaObject::invokeMethod(this, &MainWindow::completeWindow, Qt::QueuedConnection);
    }
}

void MainWindow::setUpFrame() {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(context_.caption());
    setFixedSize(clientWidth, clientHeight);
    setMouseTracking(true);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, colour::ground);
    setPalette(pal);
}

void MainWindow::buildTitleBand() {
    titleBand_ = new QLabel(this);
    titleBand_->setObjectName(QStringLiteral("LabelVVer(0)"));
    titleBand_->setGeometry(0, 0, clientWidth, titleBandHeight);
    titleBand_->setAlignment(Qt::AlignRight | Qt::AlignTop);
    setPlate(titleBand_, colour::band, colour::ground);
    titleBand_->setText(versionCaption(versionMajor, versionMinor));
    titleBand_->setMouseTracking(true);
    titleBand_->installEventFilter(this);
}

void MainWindow::buildCopiesBox() {
    auto* copiesCaption = new QLabel(QStringLiteral("印刷枚数"), this);
    copiesCaption->setGeometry(px(3000), px(240), 60, 16);
    setColour(copiesCaption, QPalette::WindowText, colour::ground);
    copies_ = new CopiesBox(this);
    copies_->setObjectName(QStringLiteral("TextM"));
    copies_->setGeometry(px(3120), px(480), px(615), px(270));
    copies_->installEventFilter(this);
    copies_->setText(model_.setting(Setting::Copies));
    connect(copies_, &QLineEdit::textEdited, this,
            [this](const QString& text) { model_.setSetting(Setting::Copies, text); });
    connect(&model_, &WaybillModel::settingChanged, this, [this](Setting which) {
        // The echo of the user's own typing leaves the box alone: selecting it then would make
        // the next digit replace the ones typed so far.
        if (which == Setting::Copies && copies_->text() != model_.setting(Setting::Copies))
            copies_->showCopies(model_.setting(Setting::Copies));
    });
}

// The waybill picture, centred in the area below the title band, on its shadow plate.
void MainWindow::buildWaybillPicture() {
    const EditorKind& kind = model_.kind();
    waybill_ = new WaybillView(model_, this);
    const QSize picture(px(kind.pictureSize.width), px(kind.pictureSize.height));
    const QPoint at((clientWidth - picture.width()) / 2,
                    (clientHeight + titleBandHeight - picture.height()) / 2);
    shadow_ = new QWidget(this);
    shadow_->setObjectName(QStringLiteral("Picture2"));
    shadow_->setGeometry(QRect(at + QPoint(5, 5), picture));
    shadow_->setAutoFillBackground(true);
    QPalette plate = shadow_->palette();
    plate.setColor(QPalette::Window, colour::teal);
    shadow_->setPalette(plate);
    measuringLabel_ = new QLabel(QStringLiteral("buf"), shadow_);
    measuringLabel_->setObjectName(QStringLiteral("LabelBuff"));
    measuringLabel_->hide();
    waybill_->setGeometry(QRect(at, picture));
    waybill_->raise();
    waybill_->installEventFilter(this);
}

void MainWindow::buildSettingsPanel() {
    settings_ = new SettingsPanel(model_, this);
    settings_->move(248, 56);
    settings_->hide();
    settings_->installEventFilter(this);
    for (QLabel* title : settings_->findChildren<QLabel*>(QStringLiteral("LabelVVer(1)")))
        title->installEventFilter(this);
}

void MainWindow::buildOpenSavePanel() {
    openSave_ = new OpenSavePanel(context_, optionOffExists_, this);
    openSave_->hide();
    openSave_->installEventFilter(this);
    for (QLabel* title : openSave_->findChildren<QLabel*>(QStringLiteral("LabelVVer(2)")))
        title->installEventFilter(this);
}

// The images of the title band and the picture, each with its highlight shape, and the one table
// of what the images' commands do.
void MainWindow::buildToolbar() {
    const EditorKind& kind = model_.kind();
    // One highlight shape in each container that holds images.
    shapes_.insert(0, new MaskShape(0, this));
    shapes_.insert(2, new MaskShape(2, waybill_));

    for (const ImageSpec& def : kind.images) {
        if (def.container != Container::MainWindow)
            continue;
        auto* image = new ImageButton(def.index, def.resource, this);
        image->setGeometry(px(def.place));
        image->setToolTip(def.tooltip);
        addImage(image, 0);
    }
    for (ImageButton* image : waybill_->images())
        addImage(image, 2);
    for (const ImageSpec& def : kind.images)
        commandOfImage_.insert(def.index, def.command);
    fillCommands();
}

// The panels' close images, with the panels' highlight shapes.
void MainWindow::buildPanelImages() {
    shapes_.insert(1, new MaskShape(1, settings_));
    shapes_.insert(3, new MaskShape(3, openSave_));
    addImage(settings_->closeImage(), 1);
    addImage(openSave_->closeImage(), 3);
}

// The postal-code search and fill beside the address blocks.
void MainWindow::buildAddressLinks() {
    postal_ = new PostalSearch(context_, *waybill_, this);
    keyDown_.postalCodeResultImport = [this] { postal_->importResult(); };
    new PostalFill(model_, *waybill_, context_.folders.programFolder, this);
    // A real F9 with Shift anywhere in the window is the same key as the remote one.
    auto* shiftF9 = new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F9), this);
    connect(shiftF9, &QShortcut::activated, this, [this] { keyDown_.keyDown(120, 1); });
}

void MainWindow::buildAccountList() {
    const EditorKind& kind = model_.kind();
    if (!kind.accountStore)
        return;
    if (!menus_) {
        ownMenus_ = std::make_unique<QtPopupMenus>(this);
        menus_ = ownMenus_.get();
    }
    ImageButton* accountImage = image(kind.accountStore->image);
    accounts_ = new AccountList(context_, *kind.accountStore, waybill_,
                                accountImage ? accountImage->geometry() : QRect(), *menus_, this);
}

void MainWindow::buildPrinting() {
    print_ = new PrintCommands(context_, this);
    print_->setProgressBar(settings_->progressBar(), settings_->progressFill());
    print_->setPreCheck(true);
    groupPrint_ = new GroupPrinting(context_, this);
    groupPrint_->setPreCheck(true);
    connect(copies_, &SelectAllEdit::enterPressed, this, &MainWindow::printWaybill);
    connect(settings_->paperCheckButton(), &QPushButton::clicked, print_,
            &PrintCommands::checkPaper);
    // The preview leaves the form's own toolbar alone: a key and a button beside the offsets.
    auto* preview = new QShortcut(QKeySequence(QString::fromLatin1(previewShortcut)), this);
    connect(preview, &QShortcut::activated, this, &MainWindow::showPrintPreview);
    connect(settings_->previewButton(), &QPushButton::clicked, this, &MainWindow::showPrintPreview);
    // A printer picked while the window is shown has its paper checked at once; the stored
    // printer chosen during start-up does not.
    connect(&model_, &WaybillModel::printerChosen, print_,
            [this] { print_->onPrinterChosen(isVisible()); });
}

// Offsets found with the calibration sheet and kept per printer; undo of the waybill's steps.
void MainWindow::buildCalibrationAndUndo() {
    offsetMemory_ = new PrinterOffsetMemory(
        model_, printerOffsetsPath(context_.folders.perUserFolder, model_.kind().settingsFileName),
        this);
    settings_->setPrinterChoice([this](const QString& printer) {
        const QString left = model_.setting(Setting::Printer);
        if (!offsetMemory_->choosePrinter(printer))
            context_.warn(offsetsNotKeptText(left, offsetMemory_->path()));
    });
    connect(settings_->calibrationButton(), &QPushButton::clicked, this,
            &MainWindow::showCalibration);
    new UndoKeys(model_, *waybill_, *this);
}

CalibrationDialog* MainWindow::calibrationDialog() const {
    return calibration_.data();
}

void MainWindow::showCalibration() {
    completeWindow();
    if (!calibration_)
        calibration_ = new CalibrationDialog(context_, *offsetMemory_, this);
    calibration_->show();
    calibration_->raise();
    calibration_->activateWindow();
}

MainWindow::~MainWindow() {
    // The controls go before the QObject part; focus moving among them must not reach here.
    disconnect(qApp, nullptr, this, nullptr);
}

PrintPreview* MainWindow::printPreview() const {
    return preview_.data();
}

void MainWindow::showPrintPreview() {
    completeWindow();
    if (!model_.kind().printLayout)
        return;
    if (preview_) {
        preview_->refresh();
    } else {
        // Closed, it is only hidden: it opens again with the zoom and the sketch it was left
        // with, for the rest of the run.
        preview_ = new PrintPreview(context_, *print_, this);
    }
    preview_->show();
    preview_->raise();
    preview_->activateWindow();
}

void MainWindow::addImage(ImageButton* image, int shapeIndex) {
    images_.append(image);
    shapeOfImage_.insert(image->index(), shapeIndex);
    connect(image, &ImageButton::hovered, this, &MainWindow::showHighlight);
    connect(image, &ImageButton::released, this, &MainWindow::dispatch);
}

ImageButton* MainWindow::image(int index) const {
    for (ImageButton* image : images_) {
        if (image->index() == index)
            return image;
    }
    return nullptr;
}

void MainWindow::showHighlight(int index) {
    ImageButton* over = image(index);
    if (!over)
        return;
    lastShape_ = shapeOfImage_.value(index, 0);
    MaskShape* shape = shapes_.value(lastShape_);
    shape->setGeometry(over->geometry());
    shape->show();
    shape->raise();
}

void MainWindow::hideHighlight() {
    if (MaskShape* shape = shapes_.value(lastShape_))
        shape->hide();
}

void MainWindow::mouseMoveEvent(QMouseEvent* event) {
    hideHighlight();
    QWidget::mouseMoveEvent(event);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseMove)
        hideHighlight();
    if (watched == copies_) {
        // The window back in front after a message box or another window hands the focus to
        // the copies box if it had it; the typing goes on in the field instead. A click into the
        // box is the user's own choice.
        if (event->type() == QEvent::FocusIn &&
            static_cast<QFocusEvent*>(event)->reason() == Qt::ActiveWindowFocusReason)
            focusBackLater(copies_);
        else if (event->type() == QEvent::MouseButtonPress && focusBackFrom_ == copies_)
            focusBackFrom_ = nullptr;
    }
    // The open/save panel hides itself after opening or saving and on its close image.
    if (watched == openSave_ && event->type() == QEvent::HideToParent)
        focusBackOnWaybill();
    return QWidget::eventFilter(watched, event);
}

void MainWindow::dispatch(int index, Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
    hideHighlight();
    // An image that names no command (the open/save panel's close) is its panel's own.
    const auto command = commandOfImage_.constFind(index);
    if (command != commandOfImage_.cend())
        runCommand(*command, button, modifiers);
}

void MainWindow::runCommand(Command command, Qt::MouseButton button,
                            Qt::KeyboardModifiers modifiers) {
    completeWindow();
    const auto handler = commands_.find(command);
    if (handler != commands_.end())
        handler->second(button, modifiers);
}

void MainWindow::fillCommands() {
    using Click = std::function<void(Qt::MouseButton, Qt::KeyboardModifiers)>;
    auto plain = [](std::function<void()> run) -> Click {
        return [run = std::move(run)](Qt::MouseButton, Qt::KeyboardModifiers) { run(); };
    };
    commands_ = {
        {Command::New, plain([this] { model_.newWaybill(); })},
        {Command::Open, plain([this] { openSave_->showFor(model_.kind().openImage); })},
        {Command::Save, plain([this] { openSave_->showFor(model_.kind().saveImage); })},
        {Command::ExportText, plain([this] {
             exportText(model_, context_.dialogs, context_.shell,
                        desktopFolder_.isEmpty() ? desktopFolder() : desktopFolder_);
         })},
        {Command::Print, plain([this] { printWaybill(); })},
        {Command::Settings, plain([this] { toggleSettingsPanel(); })},
        {Command::CloseSettings, plain([this] { closeSettingsPanel(); })},
        {Command::Manual, plain([this] {
             openManual(context_.shell, context_.dialogs, context_.folders.programFolder,
                        context_.caption());
         })},
        {Command::WebPage,
         plain([this] { openMakerPage(context_.shell, context_.dialogs, context_.caption()); })},
        {Command::AddressBook, plain([this] { sendToAddressBook(context_); })},
        {Command::DeliveryNote, plain([this] { handToDeliveryNotes(context_); })},
        // The postal-code images of the recipient and the sender block.
        {Command::PostalSearchRecipient,
         [this](Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
             postal_->imageClicked(0, button, modifiers);
         }},
        {Command::PostalSearchSender,
         [this](Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
             postal_->imageClicked(1, button, modifiers);
         }},
        // A kind without an account list has nothing to run here.
        {Command::Accounts,
         [this](Qt::MouseButton button, Qt::KeyboardModifiers) {
             if (accounts_)
                 accounts_->imageClicked(button, QCursor::pos());
         }},
        {Command::GroupPrint, plain([this] { groupPrint_->print(); })},
        {Command::Preview, plain([this] { showPrintPreview(); })},
    };
}

void MainWindow::printWaybill() {
    print_->printWaybill();
    // The copies stay for the next parcel; whatever is typed into the box next replaces them.
    copies_->showCopies(model_.setting(Setting::Copies));
}

void MainWindow::toggleSettingsPanel() {
    completeWindow();
    if (settings_->isVisible()) {
        closeSettingsPanel();
        return;
    }
    settings_->show();
    settings_->raise();
    waybill_->setEnabled(false);
}

void MainWindow::closeSettingsPanel() {
    completeWindow();
    settings_->hide();
    waybill_->setEnabled(true);
    focusBackOnWaybill();
}

void MainWindow::followFocus(QWidget* old, QWidget* now) {
    if (!now || now->window() != this)
        return;
    // A list, a panel or a message box that closed with the focus in it hands the focus on to
    // whatever comes next, often the copies box, where the next Enter would print. The typing goes
    // on in the field that had the focus instead. A click or a Tab from a control still shown
    // goes where it goes.
    if (!old || old->isVisible() || now == lastField_) {
        if (now->parentWidget() == waybill_ && qobject_cast<SelectAllEdit*>(now))
            lastField_ = now;
        return;
    }
    focusBackLater(now);
}

void MainWindow::focusBackLater(QWidget* from) {
    // After the events that are already waiting: a click into the widget meanwhile keeps it.
    focusBackFrom_ = from;
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (focusBackFrom_ && QApplication::focusWidget() == focusBackFrom_)
                focusBackOnWaybill();
            focusBackFrom_ = nullptr;
        },
        Qt::QueuedConnection);
}

void MainWindow::focusBackOnWaybill() {
    // A panel still open keeps the focus it has.
    if ((settings_ && settings_->isVisible()) || (openSave_ && openSave_->isVisible()))
        return;
    if (lastField_ && lastField_->isVisible() && lastField_->isEnabled()) {
        lastField_->setFocus(Qt::OtherFocusReason);
        if (auto* edit = qobject_cast<SelectAllEdit*>(lastField_.data()))
            edit->selectAll();
        return;
    }
    waybill_->focusFirstField();
}

void MainWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (centred_)
        return;
    centred_ = true;
    // The first Enter must not print: the typing starts where the Enter order begins.
    waybill_->focusFirstField();
    if (QScreen* screen = this->screen()) {
        const QRect area = screen->availableGeometry();
        QPoint at =
            area.center() - QPoint(frameGeometry().width() / 2, frameGeometry().height() / 2);
        // Another window of the editor stands at the centre: this one opens below and to the right
        // of it, by a title bar's height, so that both can be seen and told apart.
        if (besideAnother_)
            at += QPoint(besideAnotherStep, besideAnotherStep);
        move(at);
    }
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // Closing is never refused and never asks anything.
    if (!closed_) {
        closed_ = true;
        Q_EMIT closing();
    }
    event->accept();
}

} // namespace vr
