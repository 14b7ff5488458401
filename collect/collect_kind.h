#pragma once
#include "core/kind/editor_kind.h"
#include "ordinary/ordinary_kind.h"

namespace vr::collect {

// The freight-collect form keeps the ordinary form's field numbers; its fields 0 to 34, 36, 37
// and 39 mean what they mean there.
using enum ordinary::Field;
using enum ordinary::OptionGroup;
using enum ordinary::CheckGroup;

// The two fields the freight-collect form gives other meanings, in its boxes at the lower left.
inline constexpr int HandlingOffice = 35; // 取扱所
inline constexpr int PersonInCharge = 38; // 担当
// Never shown on this form, but still stored, restored and emptied as on the ordinary form.
inline constexpr int UnshownSize = 19;
inline constexpr int UnshownAmountReceived = 25;
inline constexpr int UnshownWeight = 40;

// The size buttons 60 to 170, the group the ordinary form does not have.
inline constexpr int Option5 = 3;
// Option4's third button (同一) is kept for the files but never shown and never printed.
inline constexpr int SameDestinationButton = 2;

// The freight-collect editor (着払連票): the ordinary editor with the freight-collect form.
const EditorKind& collectKind();

} // namespace vr::collect
