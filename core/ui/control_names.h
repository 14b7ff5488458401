#pragma once

namespace vr {

class MainWindow;

// Names every control of the editor window in the user's words for screen readers: a field by
// its display name (お届け先 郵便番号) with its typing limit, a group button by its group and
// caption (配達希望時間帯 14～16), an image by its tooltip, the panels' boxes by their captions.
// The waybill's controls are read in the Enter order.
void nameControls(MainWindow& window);

} // namespace vr
