#pragma once
#include "core/print/print_surface.h"
#include "core/print/text_measurer.h"

#include <QList>

namespace vr {

// One thing a surface was asked to do, as a recording surface keeps it.
struct SurfaceOp {
    enum class Kind { FontSize, Text, Line, NewPage, End };
    Kind kind = Kind::Text;
    double size_pt = 0; // FontSize: the new size; Text: the size it was printed in
    QString text;
    PointMm at; // Text: the line box's top-left corner; Line: its start
    PointMm to; // Line: its end
};

// Remembers every operation instead of printing, so tests can prove each row's text, size and
// position. Line ends come from the measurer given, as a printer's come from its font.
class RecordingSurface final : public PrintSurface {
public:
    explicit RecordingSurface(const TextMeasurer& measurer) : measurer_(measurer) {}

    void setFontSize(double size_pt) override;
    void drawText(const QString& text, PointMm at) override;
    double lineEndY_mm() const override { return lineEndY_mm_; }
    void drawLine(PointMm from, PointMm to) override;
    void newPage() override;
    void end() override;

    const QList<SurfaceOp>& ops() const { return ops_; }
    // Only the printed texts, in order.
    QList<SurfaceOp> texts() const;
    // One line per operation, numbers to 1/10000: "size 16", "text 31 15.7 16 "1"" (x, y, size,
    // then the text in quotes up to the end of the line), "line 0 0 1 1", "page", "end".
    QString trace() const;

private:
    const TextMeasurer& measurer_;
    QList<SurfaceOp> ops_;
    double size_pt_ = 0;
    double lineEndY_mm_ = 0;
};

} // namespace vr
