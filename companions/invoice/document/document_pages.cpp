/*
 * Lays a document out as pages of placed texts and rules, then prints those pages. Positions come
 * from an A4 table in millimetres. PageWriter scales them for A5 and drops empty texts. Every page
 * gets the title, number, date, table header and its share of lines. The first page adds the
 * addresses, issuer and total, and the last page adds the tax totals, the footnote and the
 * remarks. printDocumentPages then draws each page's rules and texts, shrinking any text wider
 * than its limit.
 */
#include "companions/invoice/document/document_pages.h"

#include "companions/invoice/document/registration.h"
#include "core/print/print_surface.h"
#include "core/print/text_measurer.h"
#include "core/text/numbers.h"

#include <cmath>

namespace vr::invoice {

namespace {

// The layout table, in millimetres on A4.
namespace a4 {
// Every value here is A4 millimetres. For A5 they are multiplied by 1/√2, which maps 210 × 297
// onto about 148 × 210.
constexpr double left = 17, right = 193, middle = 105;
constexpr PointMm title{middle, 14};
constexpr double titleSize = 22;
constexpr PointMm number{right, 28}, issued{right, 33.5};
constexpr double recipientX = left, recipientRight = 108;
constexpr double postalY = 40, address1Y = 45.5, address2Y = 50.5, recipientPhoneY = 55.5;
constexpr double nameY = 60.5, nameSize = 15, nameRuleY = 68.5;
constexpr double issuerX = 118;
constexpr double issuerNameY = 44, issuerAddressY = 51, issuerPhoneY = 56, registrationY = 61;
constexpr double greetingY = 74;
constexpr double totalY = 83, totalSize = 16, totalRuleY = 92;
constexpr double dueY = 79, accountY = 85;
// The item table: its header, then one line per pitch.
constexpr double headerY = 100, headerRuleTop = 98.5, headerRuleBottom = 105.5;
constexpr double firstLineY = 107.5, linePitch = 7;
constexpr double itemX = 19, itemWidth = 88;
constexpr double quantityRight = 125, unitX = 127, unitWidth = 12;
constexpr double unitPriceRight = 160, rateX = 163, amountRight = 191;
// These are the vertical rules of the item table from left to right. Entries 1 to 4 also centre
// the header labels and bound the column widths.
constexpr double columnRules[] = {left, 109, 141, 161.5, 175, right};
constexpr double tableSize = 10;
// Below the table on the last page.
constexpr double totalsLabelX = 112, totalsPitch = 6.5, totalsGap = 4;
constexpr double footnoteGap = 2;
constexpr double remarksWidth = 88;
constexpr PointMm pageNumber{middle, 285};
} // namespace a4

// The pieces of a document's text in the product's words.
QString greeting(DocumentKind kind) {
    return kind == DocumentKind::Invoice ? QStringLiteral("下記のとおりご請求申し上げます。")
                                         : QStringLiteral("下記のとおり納品いたします。");
}

QString totalCaption(DocumentKind kind) {
    return kind == DocumentKind::Invoice ? QStringLiteral("ご請求金額（税込）")
                                         : QStringLiteral("合計金額（税込）");
}

// A blank line prints nothing. A line that is not a number, or is too large, falls out of the
// switch to the notice below.
QString lineAmountText(const LineAmount& amount) {
    switch (amount.state) {
    case LineAmount::State::Amount:
        return groupedYen(amount.yen);
    case LineAmount::State::None:
        return {};
    case LineAmount::State::NotANumber:
    case LineAmount::State::TooLarge:
        break;
    }
    // A line that is no amount is not counted: the paper says so rather than showing a blank.
    return QStringLiteral("（計算できません）");
}

// A blank line gets no rate. A reduced-rate line is marked ※, which the footnote on the last page
// explains.
QString printedRate(const DocumentLine& line, const LineAmount& amount) {
    if (amount.state == LineAmount::State::None)
        return {};
    return line.rate == TaxRate::Reduced ? QStringLiteral("8%※") : QStringLiteral("10%");
}

// Position, size and width limit are scaled alike. A width limit of 0 stays 0, which
// printDocumentPages reads as no limit. Empty text adds nothing to the page.
class PageWriter {
public:
    explicit PageWriter(double scale) : scale_(scale) {}

    void text(DocumentPage& page, const QString& text, PointMm at, double size_pt,
              Align align = Align::Left, double widthLimit_mm = 0) {
        if (text.isEmpty())
            return;
        page.texts.append(PlacedText{text,
                                     {at.x_mm * scale_, at.y_mm * scale_},
                                     size_pt * scale_,
                                     align,
                                     widthLimit_mm * scale_});
    }
    void rule(DocumentPage& page, PointMm from, PointMm to) {
        page.rules.append(PlacedRule{{from.x_mm * scale_, from.y_mm * scale_},
                                     {to.x_mm * scale_, to.y_mm * scale_}});
    }

private:
    double scale_;
};

void tableHeader(DocumentPage& page, PageWriter& w) {
    using namespace a4;
    const double size = tableSize;
    // Each label is centred between its column's rules: 品名 at (19 + 109) / 2 = 64 mm. 数量 is moved
    // 1 mm right.
    w.text(page, QStringLiteral("品名"), {(itemX + columnRules[1]) / 2, headerY}, size,
           Align::Centre);
    w.text(page, QStringLiteral("数量"), {(columnRules[1] + unitX) / 2 + 1, headerY}, size,
           Align::Centre);
    w.text(page, QStringLiteral("単位"), {(unitX + columnRules[2]) / 2, headerY}, size,
           Align::Centre);
    w.text(page, QStringLiteral("単価"), {(columnRules[2] + columnRules[3]) / 2, headerY}, size,
           Align::Centre);
    w.text(page, QStringLiteral("税率"), {(columnRules[3] + columnRules[4]) / 2, headerY}, size,
           Align::Centre);
    w.text(page, QStringLiteral("金額"), {(columnRules[4] + right) / 2, headerY}, size,
           Align::Centre);
    w.rule(page, {left, headerRuleTop}, {right, headerRuleTop});
    w.rule(page, {left, headerRuleBottom}, {right, headerRuleBottom});
}

// Row i's baseline is at 107.5 + 7i. Its rule lies 1.5 mm above the next row's baseline, so row 0
// puts its text at 107.5 and its rule at 113. The vertical rules run from the header's top rule to
// the last row's rule, or to the header's bottom rule when count is 0.
void tableLines(DocumentPage& page, PageWriter& w, const Document& document,
                const Reckoning& reckoning, qsizetype first, qsizetype count) {
    using namespace a4;
    double bottom = headerRuleBottom;
    for (qsizetype i = 0; i < count; ++i) {
        const DocumentLine& line = document.lines[first + i];
        const LineAmount& amount = reckoning.lineAmounts[first + i];
        const double y = firstLineY + double(i) * linePitch;
        w.text(page, line.item, {itemX, y}, tableSize, Align::Left, itemWidth);
        // Each width limit keeps text off the rule at the column's left: quantity gets 125 − 109 −
        // 1.5 = 14.5 mm.
        w.text(page, printedNumber(line.quantity), {quantityRight, y}, tableSize, Align::Right,
               quantityRight - columnRules[1] - 1.5);
        w.text(page, line.unit, {unitX, y}, tableSize, Align::Left, unitWidth);
        w.text(page, printedNumber(line.unitPrice), {unitPriceRight - 1.5, y}, tableSize,
               Align::Right, unitPriceRight - columnRules[2] - 3);
        w.text(page, printedRate(line, amount), {rateX, y}, tableSize, Align::Left,
               columnRules[4] - rateX - 1);
        w.text(page, lineAmountText(amount), {amountRight, y}, tableSize, Align::Right,
               amountRight - columnRules[4] - 1.5);
        bottom = y + linePitch - 1.5;
        w.rule(page, {left, bottom}, {right, bottom});
    }
    for (double x : columnRules)
        w.rule(page, {x, headerRuleTop}, {x, bottom});
}

// The qualified invoice's totals: per rate its amounts and the tax on them, then the sums.
double totalsBlock(DocumentPage& page, PageWriter& w, const Totals& totals, double top) {
    using namespace a4;
    double y = top;
    // Labels get 191 − 112 − 28 = 51 mm and amounts 28 mm, right-aligned. Each row advances 6.5 mm
    // and rules 1.5 mm above the next baseline.
    auto row = [&](const QString& label, const QString& amount, double size = tableSize) {
        w.text(page, label, {totalsLabelX, y}, size, Align::Left, amountRight - totalsLabelX - 28);
        w.text(page, amount, {amountRight, y}, size, Align::Right, 28);
        y += totalsPitch;
        w.rule(page, {totalsLabelX - 2, y - 1.5}, {right, y - 1.5});
    };
    // Each rate in the totals gets two rows. Three sum rows follow, and only the final total is
    // printed with ￥ and at 11 pt.
    for (const RateTotal& part : totals.rates) {
        const QString rate =
            part.rate == TaxRate::Reduced ? QStringLiteral("軽減税率8%") : QStringLiteral("10%");
        row(rate + QStringLiteral("対象 計"), groupedYen(part.amounts));
        row(rate + QStringLiteral(" 消費税"), groupedYen(part.tax));
    }
    row(QStringLiteral("小計（税抜）"), groupedYen(totals.amounts));
    row(QStringLiteral("消費税"), groupedYen(totals.tax));
    row(QStringLiteral("合計（税込）"), printedYen(totals.total), 11);
    return y;
}

} // namespace

PaperSizeMm paperSize(Paper paper) {
    return paper == Paper::A5 ? PaperSizeMm{148, 210} : PaperSizeMm{210, 297};
}

// An invalid date gives empty text. Months and days are not padded: April prints "4月".
QString printedDate(const QDate& date) {
    if (!date.isValid())
        return {};
    return QStringLiteral("%1年%2月%3日").arg(date.year()).arg(date.month()).arg(date.day());
}

// A negative amount puts the minus before ￥ and groups the magnitude.
QString printedYen(Yen yen) {
    return yen < 0 ? QStringLiteral("-￥") + groupedYen(-yen)
                   : QStringLiteral("￥") + groupedYen(yen);
}

// Text that does not read as a number, or whose whole part reaches 1e15, is printed trimmed as
// typed. Otherwise the whole part is grouped and the decimals from plainDecimal are added. For
// −0.5, the whole part is −0, which groups without a sign, so the minus is put back: "-0.5".
QString printedNumber(const QString& typed) {
    const text::TypedAmount amount = text::readAmount(typed);
    if (amount.state != text::TypedAmount::State::Number)
        return typed.trimmed();
    const double whole = std::trunc(amount.value);
    if (!(std::fabs(whole) < 1e15))
        return typed.trimmed();
    QString shown = groupedYen(Yen(whole));
    const QString plain = text::plainDecimal(amount.value);
    const qsizetype point = plain.indexOf(u'.');
    if (point >= 0)
        shown += plain.mid(point);
    if (whole == 0 && amount.value < 0)
        shown.prepend(u'-');
    return shown;
}

QList<DocumentPage> layOutDocument(const Document& document, Paper paper) {
    using namespace a4;
    PageWriter w(paper == Paper::A5 ? 1 / std::sqrt(2.0) : 1.0);
    const Reckoning reckoning = reckon(document);
    const qsizetype lineCount = document.lines.size();
    // Pages are lineCount / linesPerPage rounded up, with a minimum of one, so a document without
    // lines still prints a page.
    const int pageCount = std::max<int>(1, int((lineCount + linesPerPage - 1) / linesPerPage));
    const bool invoice = document.kind == DocumentKind::Invoice;
    QList<DocumentPage> pages;
    for (int p = 0; p < pageCount; ++p) {
        DocumentPage page;
        w.text(page, kindCaption(document.kind), title, titleSize, Align::Centre);
        // The number is shown with six digits, as in its file name: "No. 000123".
        w.text(page, QStringLiteral("No. %1").arg(document.number, 6, 10, QLatin1Char('0')), number,
               10, Align::Right);
        w.text(page, QStringLiteral("発行日 ") + printedDate(document.issued), issued, 10,
               Align::Right);
        if (pageCount > 1)
            w.text(page, QStringLiteral("%1 / %2").arg(p + 1).arg(pageCount), pageNumber, 9,
                   Align::Centre);
        if (p == 0) {
            const Recipient& to = document.recipient;
            const double width = recipientRight - recipientX;
            // The 〒 and TEL labels appear only with a value, so neither stands alone.
            if (!to.postalCode.isEmpty())
                w.text(page, QStringLiteral("〒") + to.postalCode, {recipientX, postalY}, 10);
            w.text(page, to.address1, {recipientX, address1Y}, 10, Align::Left, width);
            w.text(page, to.address2, {recipientX, address2Y}, 10, Align::Left, width);
            if (!to.phone.isEmpty())
                w.text(page, QStringLiteral("TEL ") + to.phone, {recipientX, recipientPhoneY}, 10,
                       Align::Left, width);
            if (!to.name.isEmpty())
                w.text(page, to.name + QStringLiteral("　") + honorificCaption(to.honorific),
                       {recipientX, nameY}, nameSize, Align::Left, width);
            w.rule(page, {recipientX, nameRuleY}, {recipientRight, nameRuleY});

            const Issuer& from = document.issuer;
            const double issuerWidth = right - issuerX;
            w.text(page, from.name, {issuerX, issuerNameY}, 12, Align::Left, issuerWidth);
            w.text(page, from.address, {issuerX, issuerAddressY}, 9, Align::Left, issuerWidth);
            if (!from.phone.isEmpty())
                w.text(page, QStringLiteral("TEL ") + from.phone, {issuerX, issuerPhoneY}, 9);
            // The registration number prints only when its form is Valid, and is otherwise left
            // off.
            const RegistrationNumber registration = readRegistrationNumber(from.registration);
            if (registration.form == RegistrationNumber::Form::Valid)
                w.text(page, QStringLiteral("登録番号 ") + registration.number,
                       {issuerX, registrationY}, 9);

            w.text(page, greeting(document.kind), {recipientX, greetingY}, 10);
            w.text(page, totalCaption(document.kind), {recipientX, totalY + 2}, 11);
            // The total is right-aligned at 108 mm within 108 − 17 − 40 = 51 mm, leaving its
            // caption the left 40 mm.
            w.text(page, printedYen(reckoning.totals.total), {recipientRight, totalY}, totalSize,
                   Align::Right, recipientRight - recipientX - 40);
            w.rule(page, {recipientX, totalRuleY}, {recipientRight, totalRuleY});
            if (invoice) {
                // The due-date label prints on every invoice. With an invalid due date it stands
                // alone, since printedDate gives empty text.
                w.text(page, QStringLiteral("お支払期限　") + printedDate(document.due),
                       {issuerX, dueY}, 10, Align::Left, issuerWidth);
                const QString account = printedBankAccount(document.bankAccount);
                if (!account.isEmpty())
                    w.text(page, QStringLiteral("お振込先　") + account, {issuerX, accountY}, 10,
                           Align::Left, issuerWidth);
            }
        }
        tableHeader(page, w);
        const qsizetype first = qsizetype(p) * linesPerPage;
        // The last page takes the remainder of the lines. A count below 0 is passed as 0.
        const qsizetype count = std::min<qsizetype>(linesPerPage, lineCount - first);
        tableLines(page, w, document, reckoning, first, std::max<qsizetype>(0, count));
        if (p == pageCount - 1) {
            // This matches the last rule drawn by tableLines: 3 rows end at 107.5 + 21 − 1.5 = 127
            // mm.
            const double tableBottom =
                firstLineY + double(std::max<qsizetype>(count, 0)) * linePitch - 1.5;
            const double top = tableBottom + totalsGap;
            double y = top;
            bool reduced = false;
            // The ※ footnote appears only when some rate total is at the reduced rate.
            for (const RateTotal& part : reckoning.totals.rates)
                reduced = reduced || part.rate == TaxRate::Reduced;
            if (reduced) {
                w.text(page, QStringLiteral("※は軽減税率（8%）対象"), {left, y}, 9);
                y += 5 + footnoteGap;
            }
            // The totals stand on the right from the same top as the footnote and remarks on the
            // left. The remarks run from 19 mm to 107 mm, ending before the totals' rules start at
            // 110 mm.
            totalsBlock(page, w, reckoning.totals, top);
            if (!document.remarks.isEmpty()) {
                w.text(page, QStringLiteral("備考"), {left, y}, 9);
                y += 5;
                // Each typed line of the remarks is one printed line, 4.5 mm apart and not
                // wrapped. A line too long for 88 mm is shrunk instead.
                for (const QString& line : document.remarks.split(u'\n')) {
                    w.text(page, line, {left + 2, y}, 9, Align::Left, remarksWidth);
                    y += 4.5;
                }
            }
        }
        pages.append(page);
    }
    return pages;
}

// Every page after the first starts with newPage. Rules are drawn before texts.
void printDocumentPages(const QList<DocumentPage>& pages, PrintSurface& surface,
                        const TextMeasurer& measurer) {
    for (qsizetype p = 0; p < pages.size(); ++p) {
        if (p > 0)
            surface.newPage();
        for (const PlacedRule& rule : pages[p].rules)
            surface.drawLine(rule.from, rule.to);
        for (const PlacedText& placed : pages[p].texts) {
            double size = placed.size_pt;
            double width = measurer.measure({placed.text}, size).width_mm;
            // The size is scaled by the ratio of limit to width, so 10 pt text 60 mm wide with a
            // 51 mm limit becomes 8.5 pt. It is measured again so that alignment uses the shrunk
            // width.
            if (placed.widthLimit_mm > 0 && width > placed.widthLimit_mm) {
                size = size * placed.widthLimit_mm / width;
                width = measurer.measure({placed.text}, size).width_mm;
            }
            PointMm at = placed.at;
            // Right alignment ends the text at the given x, and centred text moves left by half
            // its width.
            if (placed.align == Align::Right)
                at.x_mm -= width;
            else if (placed.align == Align::Centre)
                at.x_mm -= width / 2;
            surface.setFontSize(size);
            surface.drawText(placed.text, at);
        }
    }
}

} // namespace vr::invoice
