// Group mode of the main window: the continuous-print panel over the title band and the hatched
// box over the recipient block.
#include "core/ui/colours.h"
#include "core/ui/group_printing.h"
#include "core/ui/image_button.h"
#include "core/ui/main_window.h"
#include "core/ui/select_all_edit.h"
#include "core/ui/twips.h"
#include "core/ui/waybill_view.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

namespace vr {

namespace {

// "お届け先情報" on a cross-hatched box: the recipient comes from each member in turn.
class RecipientOverlay : public QWidget {
public:
    // Named as the second of the PictureComR pictures; the panel is the first.
    explicit RecipientOverlay(QWidget* parent) : QWidget(parent) {
        setObjectName(QStringLiteral("PictureComR(1)"));
    }

protected:
    // White goes under the hatch so the waybill does not show through the pattern's gaps. The
    // frame rect shrinks by one so its right and bottom edges stay inside, and the caption sits
    // centred on a white box padded by 8 and 4 pixels.
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        painter.fillRect(rect(), QBrush(colour::hatch, Qt::DiagCrossPattern));
        painter.setPen(Qt::black);
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
        QFont font = painter.font();
        font.setPointSizeF(12);
        painter.setFont(font);
        const QString caption = QStringLiteral("お届け先情報");
        const QRect box = painter.fontMetrics().boundingRect(caption).adjusted(-8, -4, 8, 4);
        const QRect centred(rect().center() - box.center(), box.size());
        painter.fillRect(centred, Qt::white);
        painter.drawText(centred, Qt::AlignCenter, caption);
    }
};

// At 15 twips a pixel: 10950 / 15 = 730 and 960 / 15 = 64.
constexpr int panelWidth = 730; // 10950 by 960 twips
constexpr int panelHeight = 64;

} // namespace

// The hand-over is stored on every call, so a later group replaces the earlier one. Everything
// after the groupPanel_ check is built only on the first call.
void MainWindow::enterGroupMode(const link::GroupHandOver& group) {
    completeWindow();
    groupPrint_->setHandOver(group);
    if (groupPanel_)
        return;
    shadow_->hide();
    setColour(this, QPalette::Window, QApplication::palette().color(QPalette::Button));

    groupPanel_ = new QWidget(this);
    groupPanel_->setObjectName(QStringLiteral("PictureComR(0)"));
    groupPanel_->setGeometry(0, 0, panelWidth, panelHeight);
    groupPanel_->setMouseTracking(true);
    setPlate(groupPanel_, colour::band, colour::ground);
    auto* title = new QLabel(QStringLiteral("　連続印刷（伝票内容同一）"), groupPanel_);
    title->setGeometry(px(960), 0, panelWidth - px(960), panelHeight);
    QFont titleFont = title->font();
    titleFont.setPointSizeF(12);
    title->setFont(titleFont);
    title->setMouseTracking(true);
    auto* start = new ImageButton(30, QStringLiteral(":/icons/print.svg"), groupPanel_);
    start->setGeometry(px(120), px(240), px(720), px(720));
    start->setToolTip(QStringLiteral("連続印刷開始"));
    // Links this picture's index to the group print, so releasing ImageOp(30) starts it.
    commandOfImage_.insert(start->index(), Command::GroupPrint);
    addImage(start, 0);
    groupPanel_->show();
    groupPanel_->raise();

    // A child of the waybill view, so the kind's rectangle is taken in the view's coordinates.
    groupOverlay_ = new RecipientOverlay(waybill_);
    groupOverlay_->setGeometry(px(model_.kind().groupOverlay));
    groupOverlay_->show();
    groupOverlay_->raise();

    waybill_->swapButton()->hide();
    const AddressBlock& to = model_.kind().roles.recipient;
    // The postal code, the address lines, the name and the phone are hidden rather than just
    // covered, so the focus cannot reach them under the overlay. Any index the view has no field
    // for is skipped.
    QList<int> recipient{to.postalCode};
    recipient += to.addressLines;
    recipient += {to.name, to.phone};
    for (int index : recipient) {
        if (SelectAllEdit* field = waybill_->field(index))
            field->hide();
    }
}

} // namespace vr
