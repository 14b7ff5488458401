#pragma once
#include "core/print/pre_check.h"
#include "core/print/print_layout.h"

#include <QList>
#include <QString>

namespace vr {

struct EditorKind;

// One place of the form as the layout rows give it: a box a character goes into, the room a
// fitted text may take, the place of a circle or a tick.
struct SketchShape {
    enum class Kind {
        Box,    // one character's box of a boxed row, a digit box, a character run's step
        Room,   // the width limit (and band) a text in one piece is fitted into
        Circle, // where a "○" mark goes
        Tick,   // where a "レ" mark goes
    };
    Kind kind = Kind::Box;
    RectMm at;      // on the paper at offsets 0, from the printable area's corner
    int field = -1; // -1: a mark
    QString name;   // the field or the button in the user's words
};

// The form drawn from the layout itself, at true millimetres and at offsets 0: the place the
// carrier's pre-printed form has for each printed thing. Heights are one em of the size the row
// prints at; a room is as wide as its row's width limit.
QList<SketchShape> formSketch(const EditorKind& kind);

} // namespace vr
