#pragma once

namespace vr {

// Puts the product's Japanese words on the few texts Qt itself shows in our windows: the edit
// menu of a text box (right click) and the standard dialog buttons. The desktop's language and
// whether a Qt translation is installed make no difference. Needs the application object.
void installJapaneseQtTexts();

} // namespace vr
