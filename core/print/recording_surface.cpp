/*
 * Stores each surface call as a SurfaceOp, in call order, instead of printing it. The size from
 * the last setFontSize is stamped on every later op, so each text keeps the size it was drawn in.
 * Line ends come from the given measurer. texts() and trace() only read the stored list.
 */
#include "core/print/recording_surface.h"

namespace vr {

namespace {

// Enough decimals for a tenth of a micrometre, without the noise of binary fractions.
QString number(double value) {
    // With 'f' and 4 decimals, 15.7 gives "15.7000", which is trimmed to "15.7". 16 gives
    // "16.0000", which is trimmed to "16." and then to "16".
    QString digits = QString::number(value, 'f', 4);
    while (digits.endsWith(QLatin1Char('0'))) {
        digits.chop(1);
    }
    if (digits.endsWith(QLatin1Char('.'))) {
        digits.chop(1);
    }
    // A tiny negative value such as -0.00001 trims down to "-0" and is written as "0".
    return digits == QLatin1String("-0") ? QStringLiteral("0") : digits;
}

QString traceLine(const SurfaceOp& op) {
    switch (op.kind) {
    case SurfaceOp::Kind::FontSize:
        return QStringLiteral("size %1").arg(number(op.size_pt));
    case SurfaceOp::Kind::Text:
        return QStringLiteral("text %1 %2 %3 \"%4\"")
            .arg(number(op.at.x_mm), number(op.at.y_mm), number(op.size_pt), op.text);
    case SurfaceOp::Kind::Line:
        return QStringLiteral("line %1 %2 %3 %4")
            .arg(number(op.at.x_mm), number(op.at.y_mm), number(op.to.x_mm), number(op.to.y_mm));
    case SurfaceOp::Kind::NewPage:
        return QStringLiteral("page");
    case SurfaceOp::Kind::End:
        return QStringLiteral("end");
    }
    // Reached only for a kind value outside the enum's listed values.
    return {};
}

} // namespace

void RecordingSurface::setFontSize(double size_pt) {
    size_pt_ = size_pt;
    ops_.append({SurfaceOp::Kind::FontSize, size_pt, {}, {}, {}});
}

void RecordingSurface::drawText(const QString& text, PointMm at) {
    ops_.append({SurfaceOp::Kind::Text, size_pt_, text, at, {}});
    // Each text overwrites the line end, so stacked lines follow only the most recent text,
    // measured at the size it was printed in.
    lineEndY_mm_ = at.y_mm + measurer_.measure({text}, size_pt_).height_mm;
}

void RecordingSurface::drawLine(PointMm from, PointMm to) {
    ops_.append({SurfaceOp::Kind::Line, size_pt_, {}, from, to});
}

void RecordingSurface::newPage() {
    ops_.append({SurfaceOp::Kind::NewPage, size_pt_, {}, {}, {}});
}

void RecordingSurface::end() {
    ops_.append({SurfaceOp::Kind::End, size_pt_, {}, {}, {}});
}

QList<SurfaceOp> RecordingSurface::texts() const {
    QList<SurfaceOp> printed;
    for (const SurfaceOp& op : ops_) {
        if (op.kind == SurfaceOp::Kind::Text) {
            printed.append(op);
        }
    }
    return printed;
}

QString RecordingSurface::trace() const {
    QString all;
    for (const SurfaceOp& op : ops_) {
        all += traceLine(op) + QLatin1Char('\n');
    }
    return all;
}

} // namespace vr
