#pragma once
#include "core/kind/editor_kind.h"
#include "core/model/waybill_model.h"
#include "core/print/fixed_pitch_measurer.h"
#include "core/print/print_engine.h"
#include "core/print/recording_surface.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace vr::test {

// A small waybill to print from: ten fields, an option group of seven buttons and a check group
// of five boxes.
inline const EditorKind& smallKind() {
    static const EditorKind kind = [] {
        EditorKind k;
        k.fields = QList<FieldSpec>(10);
        GroupSpec options;
        options.buttons = QList<ButtonSpec>(7);
        GroupSpec checks;
        checks.buttons = QList<ButtonSpec>(5);
        k.optionGroups = {options};
        k.checkGroups = {checks};
        return k;
    }();
    return kind;
}

// What one text print put on the paper.
struct Printed {
    QString text;
    double x_mm;
    double y_mm;
    double size_pt;
};

inline std::ostream& operator<<(std::ostream& out, const Printed& p) {
    return out << '"' << p.text.toStdString() << "\" at (" << p.x_mm << ", " << p.y_mm << ") "
               << p.size_pt << " pt";
}

inline std::vector<Printed> printedTexts(const RecordingSurface& surface) {
    std::vector<Printed> printed;
    for (const SurfaceOp& op : surface.texts()) {
        printed.push_back({op.text, op.at.x_mm, op.at.y_mm, op.size_pt});
    }
    return printed;
}

inline void expectPrinted(const std::vector<Printed>& actual,
                          const std::vector<Printed>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "print " << i << ": " << actual[i]);
        EXPECT_EQ(actual[i].text, expected[i].text);
        EXPECT_NEAR(actual[i].x_mm, expected[i].x_mm, 1e-9);
        EXPECT_NEAR(actual[i].y_mm, expected[i].y_mm, 1e-9);
        EXPECT_NEAR(actual[i].size_pt, expected[i].size_pt, 1e-9);
    }
}

// Prints rows of a layout without origin through the engine: the page mark, then the rows.
// The fixed-pitch measurer makes a 10 pt character 2.5 mm wide and a 10 pt line 3.75 mm high.
class PrintTest : public ::testing::Test {
protected:
    std::vector<Printed> print(const QList<LayoutRow>& rows, PointMm origin = {}) {
        surface = std::make_unique<RecordingSurface>(measurer);
        printOneWaybill(model, PrintLayout{origin, rows}, *surface, measurer);
        return printedTexts(*surface);
    }

    WaybillModel model{smallKind()};
    FixedPitchMeasurer measurer;
    std::unique_ptr<RecordingSurface> surface;
};

} // namespace vr::test
