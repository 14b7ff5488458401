#pragma once
#include "core/print/point_mm.h"
#include "core/print/recording_surface.h"

#include <QList>
#include <QString>

#include <vector>

namespace vr::test {

// One printed text at its place as the layout gives it, before the layout origin moves it.
struct Printed {
    QString text;
    double x_mm;
    double y_mm;
    double size_pt;
};

// The recorded texts, in print order, at their places before the layout origin.
std::vector<Printed> beforeOrigin(const QList<SurfaceOp>& texts, PointMm origin);

// The prints whose layout y is the given one, in print order.
std::vector<Printed> onRow(const std::vector<Printed>& prints, double y_mm);

// The row printed as expected: the same texts in the same order, at the same places and sizes.
void expectRow(const std::vector<Printed>& actual, const std::vector<Printed>& expected);

} // namespace vr::test
