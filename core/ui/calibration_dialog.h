#pragma once
#include "core/print/calibration_sheet.h"

#include <QDialog>

#include <optional>

class QComboBox;
class QLabel;
class QPushButton;
class QTabWidget;

namespace vr {

class PrinterOffsetMemory;
class SelectAllEdit;
struct EditorContext;

// A shift typed into the calibration dialog: blank is 0, full-width digits and "－" count; a text
// with no digit in it is none.
std::optional<double> typedShift(const QString& text);

// 印字位置の調整: prints the calibration sheet on the chosen printer and paper and takes what the
// user reads off it, either the way the print must move ("右へ X mm, 下へ Y mm") or the places
// of two crosses' boxes read off the sheet's rulers. It shows the offsets in force and the new
// ones, sets them (remembered for the printer), and prints a second sheet to confirm. The sheet
// is shown in the dialog as the print will put it on the paper, over the form's sketch.
class CalibrationDialog : public QDialog {
    Q_OBJECT
public:
    CalibrationDialog(const EditorContext& context, PrinterOffsetMemory& memory,
                      QWidget* parent = nullptr);

    // The sheet on the printer in force, at the offsets in force.
    void printSheet();
    // The new offsets put in force and remembered for the printer; false when what was typed
    // gives none (the dialog says why).
    bool applyOffsets();

    // What the user reads and types, and what the dialog shows.
    QTabWidget* ways() const { return ways_; }
    SelectAllEdit* rightBox() const { return right_; }
    SelectAllEdit* downBox() const { return down_; }
    QComboBox* crossList(int i) const { return crosses_[i]; }
    SelectAllEdit* readX(int i) const { return readX_[i]; }
    SelectAllEdit* readY(int i) const { return readY_[i]; }
    QLabel* oldOffsets() const { return old_; }
    QLabel* newOffsets() const { return new_; }
    QLabel* sheetPreview() const { return preview_; }
    // The new offsets from what is typed; none when it gives none.
    std::optional<OffsetsMm> newValues() const;
    // The PDF the last sheet went to on the built-in PDF printer; empty before.
    const QString& lastPdf() const { return lastPdf_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* shiftPage();
    QWidget* crossesPage();
    void showValues();
    void showPreview();

    const EditorContext& context_;
    PrinterOffsetMemory& memory_;
    CalibrationSheet sheet_;
    QLabel* old_ = nullptr;
    QLabel* new_ = nullptr;
    QLabel* preview_ = nullptr;
    QTabWidget* ways_ = nullptr;
    SelectAllEdit* right_ = nullptr;
    SelectAllEdit* down_ = nullptr;
    QComboBox* crosses_[2] = {};
    SelectAllEdit* readX_[2] = {};
    SelectAllEdit* readY_[2] = {};
    QPushButton* apply_ = nullptr;
    QPushButton* applyAndPrint_ = nullptr;
    QString lastPdf_;
};

} // namespace vr
