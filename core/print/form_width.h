#pragma once
#include "core/print/print_layout.h"

#include <QList>

namespace vr {

struct FieldSpec;

// The carrier's continuous form is at least this wide; a paper narrower than the form would cut
// what the printer draws at its right.
inline constexpr double carrierFormWidth_mm = 220;

// How far right the layout can print at offsets 0, in millimetres from the printable area's left
// edge: every text in one piece ends at its width limit, every box and mark one full-width
// character after its place, a character run after its wrap or its field's typing limit. Read
// from the rows alone, so it never disagrees with what they print.
double layoutRightEdge_mm(const PrintLayout& layout, const QList<FieldSpec>& fields);

// The user-defined paper a fresh settings file starts with: the carrier's form width, or wider in
// whole millimetres where the layout prints further right.
double freshPaperWidth_mm(const PrintLayout& layout, const QList<FieldSpec>& fields);

} // namespace vr
