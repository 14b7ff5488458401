#pragma once
#include "core/print/print_layout.h"
#include "core/print/recording_surface.h"
#include "core/print/text_measurer.h"

#include <QList>
#include <QString>

namespace vr {

class WaybillModel;

// Whether the typeface the waybill prints in can draw a character; the window and the print tool
// ask the installed font.
class GlyphCheck {
public:
    virtual ~GlyphCheck() = default;
    virtual bool hasGlyph(char32_t character) const = 0;
};

struct RectMm {
    double x_mm = 0;
    double y_mm = 0;
    double width_mm = 0;
    double height_mm = 0;
};

// Where the printed texts may go, in millimetres from the paper's corner. The engine's points
// are measured from the printable area's corner (a PDF's is the paper's own).
struct PrintArea {
    double paperWidth_mm = 0;
    double paperHeight_mm = 0;
    RectMm printable; // the whole paper when the driver reports no margins

    static PrintArea wholePaper(double width_mm, double height_mm) {
        return {width_mm, height_mm, {0, 0, width_mm, height_mm}};
    }
};

enum class PrintProblem {
    OutsidePaper,     // amount: millimetres beyond the paper's edge
    OutsidePrintable, // amount: millimetres beyond the printable area, still on the paper
    BelowReadable,    // amount: the size it is printed in, points
    NotInCodePage,    // characters: those code page 932 stores as "?"
    NoGlyph,          // characters: those the print font cannot draw
    NotAnAmount,      // an amount field whose text is no number: nothing prints
    TooManyForBoxes,  // amount: the boxes; characters: those beyond the last box, not printed
    Overlaps, // amount: millimetres the two run into each other; characters: the other's name
};

// One problem of one field (or mark) of a waybill; a field's many boxes make one warning, with
// the largest amount among them.
struct PrintWarning {
    int field = -1; // -1: a mark of a check or option group
    QString role;   // the field's role, or "mark of <group>"
    QString text;   // the field's text as printed (a mark: the mark)
    PrintProblem problem = PrintProblem::OutsidePaper;
    double amount = 0;
    QString characters;
    QString name; // the field in the user's words; a mark: its button's caption

    // Something will not reach the paper as typed: printed off the paper or as "?" / a blank box.
    bool losesText() const {
        return problem == PrintProblem::OutsidePaper || problem == PrintProblem::NotInCodePage ||
               problem == PrintProblem::NoGlyph || problem == PrintProblem::NotAnAmount ||
               problem == PrintProblem::TooManyForBoxes || problem == PrintProblem::Overlaps;
    }
};

// The size below which fitted text is hard to read, unless the user set another.
inline constexpr double defaultReadableSize_pt = 6;

// One text the engine placed, with the field it came from.
struct PlacedText {
    int field = -1;
    QString role;
    SurfaceOp op; // the text, where it lands and the size it is printed in
    QString name; // the field in the user's words; a mark: its button's caption
};

// Runs the print engine's rows for one copy of the waybill into a recording surface, so each text
// lands exactly where and at the size the print puts it, and tells which field each came from.
QList<PlacedText> placeTexts(const WaybillModel& model, const PrintLayout& layout,
                             const TextMeasurer& measurer);

// What would go wrong printing the waybill on that paper with its offsets: texts off the paper or
// the printable area, texts fitted below the readable size, characters code page 932 or the print
// font cannot hold, amounts that are no number, more characters than a row's boxes take. An
// empty waybill has nothing to warn about.
QList<PrintWarning> preCheck(const WaybillModel& model, const PrintLayout& layout,
                             const PrintArea& area, const TextMeasurer& measurer,
                             const GlyphCheck& glyphs,
                             double readableSize_pt = defaultReadableSize_pt);

// One line for the print tool: "NAME: outside the paper by 3.2 mm (\"text\")".
QString warningLine(const PrintWarning& warning);

// The same for the window, in Japanese: 受付日（日）「31」 用紙の外 3.2 mm.
QString warningText(const PrintWarning& warning);

bool losesText(const QList<PrintWarning>& warnings);

} // namespace vr
