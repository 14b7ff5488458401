// The floor for printing a group: every page's texts, sizes and places are worked out once by
// the print engine (prepare, not timed) and written to a display list; draw then reads that list
// and draws each page with bare QPainter calls into a QPdfWriter, nothing measured or fitted.
//
//   bench_group_minimal prepare WAYBILL GROUP_FOLDER LIST
//   bench_group_minimal draw LIST OUT.pdf
#include "cod/cod_kind.h"
#include "cod/settings_layout.h"
#include "core/files/address_book_files.h"
#include "core/files/settings_reader.h"
#include "core/link/address_book.h"
#include "core/model/waybill_model.h"
#include "core/print/print_engine.h"
#include "core/print/recording_surface.h"
#include "platform/qt/fonts.h"
#include "platform/qt/print_font.h"
#include "platform/qt/qt_text_measurer.h"

#include <QFile>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTextStream>

#include <map>

namespace {

// prepare's measuring writer and draw's output writer share this set-up: 1200 dpi on a 220 by 127
// mm page without margins. A place recorded in millimetres by one therefore lands on the same dots
// in the other.
void setUpPdf(QPdfWriter& pdf) {
    pdf.setResolution(1200);
    pdf.setPageSize(QPageSize(QSizeF(220, 127), QPageSize::Millimeter));
    pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
}

// Reads the saved waybill into a cod model and writes the list file. The typeface name goes on the
// first line. Each member printed then adds a "page" line and one tab-separated line per text:
// size in points, x and y in millimetres, then the text.
int prepare(const QString& waybill, const QString& folder, const QString& listPath) {
    vr::WaybillModel model(vr::cod::codKind());
    vr::readSettingsFile(model, waybill, vr::cod::settingsLayout(), vr::StoredFile::SavedWaybill,
                         false);
    // Copies are forced to 1, so each recording holds a single copy of the waybill.
    model.setSetting(vr::Setting::Copies, QStringLiteral("1"));
    const QString typeface = vr::typefaceName(model.typeface());
    // This writer goes to /dev/null and only gives the measurer the PDF device's metrics, so texts
    // are fitted as draw's output will show them.
    QPdfWriter pdf(QStringLiteral("/dev/null"));
    setUpPdf(pdf);
    const vr::QtTextMeasurer measurer(typeface, pdf);

    QFile out(listPath);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 1;
    QTextStream list(&out);
    list << typeface << '\n';
    // The hand-over names group 1 and the folder; membersToPrint narrows the folder's listed
    // members down to those to print.
    const vr::link::GroupHandOver group{1, folder, {}};
    const QStringList members = vr::link::membersToPrint(group, vr::listGroupMembers(folder));
    // Each call that printGroupMembers makes back records one waybill from model onto a fresh
    // RecordingSurface and writes its texts under a new "page" line.
    vr::link::printGroupMembers(model, folder, members, nullptr, [&] {
        vr::RecordingSurface recording(measurer);
        vr::printOneWaybill(model, *vr::cod::codKind().printLayout, recording, measurer);
        list << "page\n";
        // Only the recorded texts go into the list; draw adds nothing per page but one short line.
        for (const vr::SurfaceOp& op : recording.texts())
            list << op.size_pt << '\t' << op.at.x_mm << '\t' << op.at.y_mm << '\t' << op.text
                 << '\n';
    });
    return 0;
}

// Replays the list into pdfPath. A "page" line starts a page, with a new page for every one after
// the first; any other line is size, x, y and text.
int draw(const QString& listPath, const QString& pdfPath) {
    QFile in(listPath);
    if (!in.open(QIODevice::ReadOnly))
        return 1;
    QTextStream list(&in);
    const QString typeface = list.readLine();
    QPdfWriter pdf(pdfPath);
    setUpPdf(pdf);
    // Dots per millimetre: at 1200 dpi this is 1200 / 25.4 ≈ 47.24, so a text at x = 10 mm is
    // drawn at about 472 dots.
    const double dots = pdf.logicalDpiX() / 25.4;
    // A font and its ascent are built once per distinct size. The key is the double read back from
    // the list, so "9" and "9.0" share one entry.
    std::map<double, std::pair<QFont, double>> fonts; // size: font and its ascent
    QPainter painter(&pdf);
    painter.setPen(QPen(Qt::black, 0));
    bool first = true;
    QString line;
    while (list.readLineInto(&line)) {
        if (line == QLatin1String("page")) {
            if (!first)
                pdf.newPage();
            first = false;
            // A hairline from the corner to one millimetre in, with cosmetic pen width 0: the same
            // mark minimal_print draws on each copy.
            painter.drawLine(QPointF(0, 0), QPointF(dots, dots));
            continue;
        }
        const QStringList parts = line.split(u'\t');
        // A line with fewer than four fields, such as a blank one, is skipped rather than ending
        // the run.
        if (parts.size() < 4)
            continue;
        const double size = parts[0].toDouble();
        auto font = fonts.find(size);
        if (font == fonts.end()) {
            const QFont f = vr::printFont(typeface, size);
            // The ascent is added to y because drawText places a baseline, while the recorded
            // place is taken as the text's top.
            font = fonts.emplace(size, std::make_pair(f, QFontMetricsF(f, &pdf).ascent())).first;
        }
        painter.setFont(font->second.first);
        // The fields after the third are joined back with tabs, so a text that held a tab comes
        // through whole.
        painter.drawText(
            QPointF(parts[1].toDouble() * dots, parts[2].toDouble() * dots + font->second.second),
            parts.mid(3).join(u'\t'));
    }
    // painter.end() reports whether the PDF was finished, and that decides the exit code.
    return painter.end() ? 0 : 1;
}

} // namespace

// The command line must be either "prepare WAYBILL GROUP_FOLDER LIST" or "draw LIST OUT.pdf"; any
// other form exits with 2.
int main(int argc, char** argv) {
    // Without a platform chosen in the environment, the offscreen one is used so that no display
    // is needed; a platform already set is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    vr::installFontSubstitutes();
    const QStringList args = app.arguments();
    if (args.size() == 5 && args[1] == QLatin1String("prepare"))
        return prepare(args[2], args[3], args[4]);
    if (args.size() == 4 && args[1] == QLatin1String("draw"))
        return draw(args[2], args[3]);
    return 2;
}
