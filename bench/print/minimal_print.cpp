// The floor for printing the sample waybill many times: the texts, sizes and places of one copy
// are taken once from the print engine's recording; then every page is drawn with bare QPainter
// calls into a QPdfWriter, with nothing measured, fitted or looked up again.
//
//   bench_print_minimal WAYBILL OUT.pdf COPIES
#include "cod/cod_kind.h"
#include "cod/settings_layout.h"
#include "core/files/settings_reader.h"
#include "core/model/waybill_model.h"
#include "core/print/print_engine.h"
#include "core/print/recording_surface.h"
#include "platform/qt/fonts.h"
#include "platform/qt/print_font.h"
#include "platform/qt/qt_text_measurer.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <vector>

namespace {

struct Drawn {
    int font; // index into the fonts
    QPointF baseline;
    QString text;
};

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication app(argc, argv);
    vr::installFontSubstitutes();
    const QStringList args = app.arguments();
    if (args.size() != 4) {
        return 2;
    }
    const int copies = args[3].toInt();

    vr::WaybillModel model(vr::cod::codKind());
    vr::readSettingsFile(model, args[1], vr::cod::settingsLayout(), vr::StoredFile::SavedWaybill,
                         false);
    model.setSetting(vr::Setting::Copies, QStringLiteral("1"));
    const QString typeface = vr::typefaceName(model.typeface());

    QPdfWriter pdf(args[2]);
    pdf.setResolution(1200);
    pdf.setPageSize(QPageSize(QSizeF(220, 127), QPageSize::Millimeter));
    pdf.setPageMargins(QMarginsF(0, 0, 0, 0));

    const vr::QtTextMeasurer measurer(typeface, pdf);
    vr::RecordingSurface recording(measurer);
    vr::printOneWaybill(model, *vr::cod::codKind().printLayout, recording, measurer);

    const double dots = pdf.logicalDpiX() / 25.4;
    std::vector<QFont> fonts;
    std::vector<double> sizes;
    std::vector<Drawn> page;
    for (const vr::SurfaceOp& op : recording.texts()) {
        std::size_t font = 0;
        while (font < sizes.size() && sizes[font] != op.size_pt) {
            ++font;
        }
        if (font == sizes.size()) {
            sizes.push_back(op.size_pt);
            fonts.push_back(vr::printFont(typeface, op.size_pt));
        }
        const double ascent = QFontMetricsF(fonts[font], &pdf).ascent();
        page.push_back(
            {int(font), QPointF(op.at.x_mm * dots, op.at.y_mm * dots + ascent), op.text});
    }

    QPainter painter(&pdf);
    painter.setPen(QPen(Qt::black, 0));
    for (int copy = 0; copy < copies; ++copy) {
        if (copy > 0) {
            pdf.newPage();
        }
        painter.drawLine(QPointF(0, 0), QPointF(dots, dots));
        for (const Drawn& text : page) {
            painter.setFont(fonts[std::size_t(text.font)]);
            painter.drawText(text.baseline, text.text);
        }
    }
    return painter.end() ? 0 : 1;
}
