/*
 * Checks layout prints against expected rows: beforeOrigin moves recorded text operations back by
 * the layout origin, onRow picks one row out of them, and expectRow compares that row with
 * expected values.
 */
#include "tests/support/layout_prints.h"
#include "tests/support/printers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

namespace vr {

namespace test {

// Each op's place minus the origin. For example, text at (12.5, 9) with origin (0, -1) becomes
// (12.5, 10).
std::vector<Printed> beforeOrigin(const QList<SurfaceOp>& texts, PointMm origin) {
    std::vector<Printed> all;
    for (const SurfaceOp& op : texts)
        all.push_back({op.text, op.at.x_mm - origin.x_mm, op.at.y_mm - origin.y_mm, op.size_pt});
    return all;
}

std::vector<Printed> onRow(const std::vector<Printed>& prints, double y_mm) {
    std::vector<Printed> row;
    for (const Printed& p : prints) {
        // Exact y values land on the same row; 1e-9 only absorbs rounding.
        if (std::abs(p.y_mm - y_mm) < 1e-9)
            row.push_back(p);
    }
    return row;
}

void expectRow(const std::vector<Printed>& actual, const std::vector<Printed>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(actual[i].text, expected[i].text);
        EXPECT_NEAR(actual[i].x_mm, expected[i].x_mm, 1e-9);
        EXPECT_NEAR(actual[i].y_mm, expected[i].y_mm, 1e-9);
        EXPECT_NEAR(actual[i].size_pt, expected[i].size_pt, 1e-9);
    }
}

} // namespace test
} // namespace vr
