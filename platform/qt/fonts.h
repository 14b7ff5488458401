#pragma once

namespace vr {

// The form's typefaces keep their Windows names in the window and in files; here they are drawn
// with the metric-compatible IPA faces.
void installFontSubstitutes();

} // namespace vr
