#pragma once
#include "core/print/pre_check.h"

#include <QDialog>
#include <QImage>
#include <QString>

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QScreen;
class QScrollArea;

namespace vr {

class PrintCommands;
struct EditorContext;
class PrintSurface;
class WaybillModel;

// How the preview draws the page.
struct PreviewOptions {
    double dotsPerMm = 96 / 25.4;   // 100 %
    bool formSketch = true;         // the form sketched from the layout rows under the texts
    PrintSurface* alsoOn = nullptr; // every operation of the page also goes here (tests)
    // The calibration sheet (印字位置の調整) instead of the waybill, with no warnings.
    bool calibrationSheet = false;
};

// One page of the waybill as the print puts it on paper: the printer set up as the print sets it
// up, each text measured with that printer's metrics and placed by the print engine, drawn on an
// image of the paper with a grey border around it, so that text running off the paper shows.
struct PreviewPage {
    QImage image;
    PrintArea area;
    QList<PrintWarning> warnings;
    QString trace; // the page's operations, as a recording surface gives them
};

// The grey border around the paper in the preview.
inline constexpr double previewBorder_mm = 10;

// The lines of the form sketched under the page: the soft red of the carrier's pre-printed forms.
inline constexpr QRgb formSketchColour = 0xD05A3C;

PreviewPage renderPreview(WaybillModel& model, const PreviewOptions& options = {});

// The print preview window: the page with its zoom, the form sketched from the layout on or off,
// the pre-check's warnings under it, and 印刷 that prints the waybill on screen as the toolbar
// does. It opens whole on the screen; closed, it is hidden, so it opens again with the zoom and
// the sketch the user left it with.
class PrintPreview : public QDialog {
    Q_OBJECT
public:
    PrintPreview(const EditorContext& context, PrintCommands& commands, QWidget* parent = nullptr);

    // Draws the page again: the waybill, the offsets or the printer may have changed.
    void refresh();

    QLabel* page() const { return page_; }
    QListWidget* warnings() const { return warnings_; }
    QComboBox* zoom() const { return zoom_; }
    QCheckBox* formDrawing() const { return form_; }
    const PreviewPage& shown() const { return shown_; }

    // As large as the page needs and wholly within the screen it opens on.
    void fitOnScreen();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QScreen* screenShown() const;
    // The zoom, in percent, at which the whole page first opens on the screen.
    int zoomThatFits() const;
    QSize chrome() const;

    WaybillModel& model_;
    PrintCommands& commands_;
    QLabel* page_ = nullptr;
    QListWidget* warnings_ = nullptr;
    QComboBox* zoom_ = nullptr;
    QCheckBox* form_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    PreviewPage shown_;
};

// Told before a print goes on when something will not reach the paper: the warnings that lose
// text, one a line.
QString lostTextMessage(const QList<PrintWarning>& warnings);

// One waybill of a group with what its pre-check found.
struct MemberWarnings {
    QString member; // as the group folder lists it
    QList<PrintWarning> warnings;
};

// Asked once before the first page of a group print: every member's warnings, one a line, then
// whether to print anyway.
QString groupWarningsMessage(const QList<MemberWarnings>& members);

// The shortcut that opens the preview from anywhere in the editor window.
inline constexpr const char* previewShortcut = "Ctrl+Shift+P";

} // namespace vr
