#include "core/print/paper_check.h"

#include "core/model/waybill_model.h"

#include <cmath>
#include <cstdlib>

namespace vr {

namespace {

constexpr int minimumWidth_tenthMm = 1950;
constexpr int formLength_tenthMm = 1270;
constexpr int lengthTolerance_tenthMm = 3;

const QString unsupportedPaperLine =
    QStringLiteral("お使いのプリンタは、このソフトで印刷する用紙サイズをサポートしていません。");

void setPaperBoxes(WaybillModel& model, const QString& number, const QString& width,
                   const QString& height) {
    model.setSetting(Setting::PaperSize, number);
    model.setSetting(Setting::PaperWidth, width);
    model.setSetting(Setting::PaperHeight, height);
}

} // namespace

bool isWaybillPaper(const DriverPaper& paper) {
    return paper.width_tenthMm > minimumWidth_tenthMm &&
           std::abs(paper.length_tenthMm - formLength_tenthMm) < lengthTolerance_tenthMm;
}

std::optional<int> waybillPaperNumber(const QList<DriverPaper>& papers) {
    std::optional<int> found;
    for (const DriverPaper& paper : papers) {
        if (isWaybillPaper(paper)) {
            found = paper.number;
        }
    }
    return found;
}

QString oneDecimal(double value) {
    const double tenths = std::round(std::abs(value) * 10);
    const double whole = std::floor(tenths / 10);
    const int decimal = int(tenths - whole * 10);
    QString text = value < 0 && tenths > 0 ? QStringLiteral("-") : QString();
    if (whole > 0) {
        text += QString::number(whole, 'f', 0);
    }
    return text + QLatin1Char('.') + QString::number(decimal);
}

QString customSizeWarning() {
    return unsupportedPaperLine + QStringLiteral("\r\n") +
           QStringLiteral("ユーザー定義サイズ（用紙サイズ番号256）に設定します");
}

QString a4Warning() {
    return unsupportedPaperLine + QStringLiteral("\r\n") +
           QStringLiteral("A4サイズに設定します。連続した印刷は正しく動作しない可能性があります。");
}

void checkPaper(WaybillModel& model, PrinterDriver& driver, Announce announce,
                const PaperCheckHooks& hooks) {
    const QList<DriverPaper> papers = driver.papers();
    const std::optional<int> found = waybillPaperNumber(papers);
    if (hooks.progress) {
        for (int i = 0; i < papers.size(); ++i)
            hooks.progress(i + 1, int(papers.size()));
    }

    if (found) {
        // The boxes show the paper as the printer itself measures it, not the nominal 220 x 127.
        // A printer that refuses the paper, or whose size cannot be read, leaves those steps out.
        driver.setPaper(*found);
        model.setSetting(Setting::PaperSize, QString::number(*found));
        if (const std::optional<PaperSizeMm> size = driver.paperSize()) {
            model.setSetting(Setting::PaperWidth, oneDecimal(size->width_mm));
            model.setSetting(Setting::PaperHeight, oneDecimal(size->height_mm));
        }
        return;
    }

    const bool announced = announce == Announce::Yes && hooks.warn;
    if (!driver.acceptsCustomSize()) {
        // A continuous form on A4 feeds a blank sheet after every waybill; the user is told so.
        if (announced) {
            hooks.warn(a4Warning());
        }
        setPaperBoxes(model, QString::number(a4Paper), QStringLiteral("210"),
                      QStringLiteral("297"));
        return;
    }
    if (announced) {
        hooks.warn(customSizeWarning());
    }
    // As wide as the kind's form prints, so a fresh settings file's first print loses nothing.
    setPaperBoxes(model, QString::number(userDefinedPaper),
                  QString::number(model.kind().freshPaperWidth_mm), QStringLiteral("127"));
}

} // namespace vr
