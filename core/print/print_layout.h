#pragma once
#include "core/print/layout_rows.h"

#include <QList>

namespace vr {

// One kind's paper format: its rows in print order and the origin that the whole form is shifted
// by on the carrier's paper. The page mark is not a row: every page gets it before anything else.
struct PrintLayout {
    PointMm origin;
    QList<LayoutRow> rows;
};

} // namespace vr
