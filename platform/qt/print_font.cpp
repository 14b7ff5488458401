/*
 * Builds unhinted print fonts and converts font metrics and device resolution into millimetres.
 * Each metric builds a fresh QFontMetricsF on the stored device, so its values follow that
 * device's logical dpi.
 */
#include "platform/qt/print_font.h"

#include <QFontMetricsF>
#include <QPaintDevice>

namespace vr {

namespace {
constexpr double mmPerInch = 25.4;
}

QFont printFont(const QString& typeface, double size_pt) {
    QFont font(typeface);
    font.setPointSizeF(size_pt);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

double dotsPerMmX(const QPaintDevice& device) {
    // At 300 dpi this gives 300 / 25.4 ≈ 11.81 dots per millimetre.
    return device.logicalDpiX() / mmPerInch;
}

double dotsPerMmY(const QPaintDevice& device) {
    return device.logicalDpiY() / mmPerInch;
}

FontMetricsMm::FontMetricsMm(const QFont& font, const QPaintDevice& device)
    : font_(font), device_(device) {}

double FontMetricsMm::ascent_mm() const {
    // The device-unit metric is divided by dots per millimetre down, to give millimetres.
    return QFontMetricsF(font_, &device_).ascent() / dotsPerMmY(device_);
}

double FontMetricsMm::lineHeight_mm() const {
    return QFontMetricsF(font_, &device_).height() / dotsPerMmY(device_);
}

double FontMetricsMm::advance_mm(const QString& text) const {
    return QFontMetricsF(font_, &device_).horizontalAdvance(text) / dotsPerMmX(device_);
}

} // namespace vr
