#pragma once
// Reading printed PDFs back: every word with its box, through pdftotext -bbox, and the places of
// the sample waybill's digits on the carrier's form.
#include <QList>
#include <QProcess>
#include <QString>
#include <QXmlStreamReader>

#include <cmath>
#include <limits>

namespace vr::test {

inline constexpr double mmPerPoint = 25.4 / 72;
// How far a printed character may stand from its box: well under the width of a box's border.
inline constexpr double placeTolerance_mm = 0.3;

struct PdfWord {
    QString text;
    double x_mm = 0; // the start of the text (its origin), not its ink
    double y_mm = 0; // the top of its line box
    double right_mm = 0;
    double bottom_mm = 0;
};

struct PdfPage {
    double width_mm = 0;
    double height_mm = 0;
    QList<PdfWord> words;
};

// Empty when pdftotext cannot read the file.
inline QList<PdfPage> pdfWords(const QString& path) {
    QProcess process;
    process.start(QStringLiteral("pdftotext"),
                  {QStringLiteral("-bbox"), path, QStringLiteral("-")});
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        return {};
    }
    QList<PdfPage> pages;
    QXmlStreamReader xml(process.readAllStandardOutput());
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) {
            continue;
        }
        const auto attributes = xml.attributes();
        auto mm = [&](const char* name) {
            return attributes.value(QLatin1String(name)).toDouble() * mmPerPoint;
        };
        if (xml.name() == QLatin1String("page")) {
            pages.append({mm("width"), mm("height"), {}});
        } else if (xml.name() == QLatin1String("word") && !pages.isEmpty()) {
            PdfWord word{{}, mm("xMin"), mm("yMin"), mm("xMax"), mm("yMax")};
            word.text = xml.readElementText();
            pages.last().words.append(word);
        }
    }
    return pages;
}

// How far the nearest word of exactly this text starts from the point; infinity when the page
// has no such word.
inline double distanceToNearest(const PdfPage& page, const QString& text, double x_mm,
                                double y_mm) {
    double best = std::numeric_limits<double>::infinity();
    for (const PdfWord& word : page.words) {
        if (word.text == text) {
            best = std::min(best, std::hypot(word.x_mm - x_mm, word.y_mm - y_mm));
        }
    }
    return best;
}

inline QStringList texts(const PdfPage& page) {
    QStringList all;
    for (const PdfWord& word : page.words) {
        all.append(word.text);
    }
    return all;
}

// Which of the given names each page of a PDF shows, page by page, joined by ",": the members a
// group print put on each page.
inline QStringList namesPerPage(const QString& pdf, const QStringList& names) {
    QStringList result;
    for (const PdfPage& page : pdfWords(pdf)) {
        QStringList onPage;
        for (const QString& word : texts(page)) {
            if (names.contains(word))
                onPage << word;
        }
        result << onPage.join(u',');
    }
    return result;
}

// A character printed on the form at its place: x and y as the layout gives them, before the
// layout origin (0, -1) and the offsets.
struct FormPlace {
    const char* name;
    const char* text;
    double x_mm;
    double y_mm;
};

// Digits of resources/samples/cod-sample.txt in their boxes of the cash-on-delivery form.
inline const QList<FormPlace>& sampleDigitPlaces() {
    static const QList<FormPlace> places = {
        {"recipient postal code, box 1", "1", 31, 16.7},
        {"recipient postal code, box 3", "3", 47, 16.7},
        {"recipient postal code, box 4", "4", 57, 16.7},
        {"recipient postal code, box 7", "7", 79.5, 16.7},
        {"sender postal code, box 1", "7", 31, 65},
        {"sender postal code, box 7", "1", 79.5, 65},
        {"collection amount, box 3", "1", 109.24, 24.45},
        {"collection amount, box 7", "0", 133.72, 24.45},
        {"tax amount, box 5", "8", 121.4, 32.6},
        {"transfer account symbol, box 3", "9", 105, 47},
        {"transfer account check digit", "7", 123, 47},
        {"transfer account number, box 5", "2", 155, 47},
        {"transfer account number, box 8", "8", 173, 47},
        {"bank code, first", "9", 111.5, 56},
        {"bank code, fourth", "9", 126.8, 56},
        {"branch code, third", "3", 121.7, 63.3},
        {"account number, seventh", "1", 142.1, 71.9},
        {"sender phone, first", "0", 92.5, 96},
        {"sender phone, tenth", "2", 137.5, 96},
        {"delivery month", "3", 140.2, 20},
        {"delivery day", "15", 150.3, 20},
    };
    return places;
}

} // namespace vr::test
