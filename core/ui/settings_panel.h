#pragma once
#include "core/model/waybill_model.h"

#include <QWidget>

#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace vr {

class ImageButton;
class SelectAllEdit;

// The settings panel that opens over the waybill: print offsets, typeface, paper, printer and
// the two start-up choices. Every box mirrors a setting of the model.
class SettingsPanel : public QWidget {
    Q_OBJECT
public:
    SettingsPanel(WaybillModel& model, QWidget* parent);

    ImageButton* closeImage() const { return close_; }
    QComboBox* printerList() const { return printers_; }
    QPushButton* paperCheckButton() const { return paperCheck_; }
    // Opens the print preview, as Ctrl+Shift+P does.
    QPushButton* previewButton() const { return preview_; }
    // Opens the calibration dialog (印字位置の調整).
    QPushButton* calibrationButton() const { return calibration_; }
    QWidget* progressBar() const { return progress_; }
    // What picking a printer in the list does; by default the model chooses it.
    void setPrinterChoice(std::function<void(const QString&)> choose) {
        choosePrinter_ = std::move(choose);
    }
    QWidget* progressFill() const { return progressFill_; }

private:
    // The steps of building the panel, in the order the constructor takes them.
    void setUpPanel();
    void buildTitle();
    void buildOffsets();
    void buildTypefaces();
    void buildStartupChoices();
    void buildPrinterChoice();
    void buildPaper();
    void followModel();

    SelectAllEdit* settingBox(Setting which, const QString& name, QWidget* parent);
    QCheckBox* settingCheck(Setting which, const QString& name, const QString& caption,
                            QWidget* parent);
    void showTypeface();
    void showPrinters();

    WaybillModel& model_;
    ImageButton* close_ = nullptr;
    QComboBox* printers_ = nullptr;
    QPushButton* paperCheck_ = nullptr;
    QPushButton* preview_ = nullptr;
    QPushButton* calibration_ = nullptr;
    std::function<void(const QString&)> choosePrinter_;
    QWidget* progress_ = nullptr;
    QWidget* progressFill_ = nullptr;
    QRadioButton* typefaces_[2] = {};
};

} // namespace vr
