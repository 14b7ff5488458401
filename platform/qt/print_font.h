#pragma once
#include <QFont>
#include <QString>

class QPaintDevice;

namespace vr {

// The font a waybill is printed in. Hinting is off so that advances grow linearly with the size:
// what the measurer reports is what the surface draws, at any size a fitted row ends with.
QFont printFont(const QString& typeface, double size_pt);

// A font's metrics on one device, in millimetres.
class FontMetricsMm {
public:
    FontMetricsMm(const QFont& font, const QPaintDevice& device);

    double ascent_mm() const;
    double lineHeight_mm() const;
    double advance_mm(const QString& text) const;

private:
    QFont font_;
    const QPaintDevice& device_;
};

// Device units per millimetre across and down.
double dotsPerMmX(const QPaintDevice& device);
double dotsPerMmY(const QPaintDevice& device);

} // namespace vr
