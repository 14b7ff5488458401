#include "core/print/pre_check.h"

#include "core/kind/editor_kind.h"
#include "core/model/waybill_model.h"
#include "core/print/row_printer.h"
#include "core/text/codepage.h"
#include "core/text/numbers.h"

#include <QMap>

#include <algorithm>
#include <variant>

namespace vr {

namespace {

// The fields a row prints, in the order its texts come out; a row of several fields prints one
// text per field. Empty for a mark.
struct RowFields {
    QList<int> operator()(const FontSizeRow&) const { return {}; }
    QList<int> operator()(const FittedLinesRow& row) const { return row.fields; }
    QList<int> operator()(const StackedLinesRow& row) const { return row.fields; }
    QList<int> operator()(const CheckMarkRow&) const { return {}; }
    QList<int> operator()(const OptionMarkRow&) const { return {}; }
    template <typename Row> QList<int> operator()(const Row& row) const { return {row.field}; }
};

struct RowMarkGroup {
    const EditorKind& kind;
    QString operator()(const CheckMarkRow& row) const {
        return row.group >= 0 && row.group < kind.checkGroups.size()
                   ? kind.checkGroups[row.group].name
                   : QString();
    }
    QString operator()(const OptionMarkRow& row) const {
        return row.group >= 0 && row.group < kind.optionGroups.size()
                   ? kind.optionGroups[row.group].name
                   : QString();
    }
    template <typename Row> QString operator()(const Row&) const { return {}; }
};

QString number(double value) {
    return QString::number(value, 'f', 1);
}

// Each character of the text (whole code points) that passes the test.
template <typename Test> QString charactersWhere(const QString& text, Test test) {
    QString found;
    for (const char32_t character : text.toUcs4()) {
        const QString one = QString::fromUcs4(&character, 1);
        if (!found.contains(one) && test(character, one)) {
            found += one;
        }
    }
    return found;
}

bool isBlank(char32_t character) {
    return QChar::isSpace(character) || character == 0x3000;
}

int boxCount(const BoxedCharactersRow& row) {
    int boxes = 0;
    for (const BoxGroup& group : row.groups)
        boxes += group.count;
    return boxes;
}

// What the fields' texts hold that the paper cannot show although every printed text fits: an
// amount that is no number prints nothing, and a boxed row drops what its boxes cannot take.
// Checked on the rows, so a field the form never prints is never warned about.
QList<PrintWarning> typedValueWarnings(const WaybillModel& model, const PrintLayout& layout) {
    QList<PrintWarning> warnings;
    const QList<FieldSpec>& fields = model.kind().fields;
    QList<int> seen;
    for (const LayoutRow& row : layout.rows) {
        for (const int field : std::visit(RowFields{}, row)) {
            if (field < 0 || field >= fields.size() || seen.contains(field))
                continue;
            const QString typed = model.field(field);
            if (fields[field].content == FieldContent::Amount &&
                text::readAmount(typed).state == text::TypedAmount::State::NotANumber) {
                seen.append(field);
                warnings.append(
                    {field, fields[field].role, typed, PrintProblem::NotAnAmount, 0, {}});
            }
        }
        if (const auto* boxed = std::get_if<BoxedCharactersRow>(&row)) {
            const int boxes = boxCount(*boxed);
            const int field = boxed->field;
            if (field < 0 || field >= fields.size())
                continue;
            const QString inBoxes = cleaned(model.field(field), boxed->cleaning);
            if (inBoxes.size() > boxes)
                warnings.append({field, fields[field].role, model.field(field),
                                 PrintProblem::TooManyForBoxes, double(boxes),
                                 inBoxes.mid(boxes)});
        }
    }
    return warnings;
}

} // namespace

QList<PlacedText> placeTexts(const WaybillModel& model, const PrintLayout& layout,
                             const TextMeasurer& measurer) {
    // The shift the engine gives every row: the layout origin plus the offsets as typed.
    const double right = text::typedNumber(model.setting(Setting::OffsetRight));
    const double down = text::typedNumber(model.setting(Setting::OffsetDown));
    RecordingSurface surface(measurer);
    RowPrinter printer(model, surface, measurer, layout.origin + PointMm{right, down});
    const QList<FieldSpec>& fields = model.kind().fields;

    QList<PlacedText> placed;
    for (const LayoutRow& row : layout.rows) {
        const qsizetype before = surface.ops().size();
        printer.print(row);
        const QList<int> rowFields = std::visit(RowFields{}, row);
        const QString group = std::visit(RowMarkGroup{model.kind()}, row);
        int nth = 0;
        for (qsizetype i = before; i < surface.ops().size(); ++i) {
            const SurfaceOp& op = surface.ops()[i];
            if (op.kind != SurfaceOp::Kind::Text) {
                continue;
            }
            PlacedText text;
            text.op = op;
            if (rowFields.isEmpty()) {
                text.role = QStringLiteral("mark of %1").arg(group);
            } else {
                text.field = rowFields.size() == 1 ? rowFields.front()
                                                   : rowFields.value(nth, rowFields.back());
                text.role = text.field >= 0 && text.field < fields.size() ? fields[text.field].role
                                                                          : QString();
            }
            ++nth;
            placed.append(text);
        }
    }
    return placed;
}

QList<PrintWarning> preCheck(const WaybillModel& model, const PrintLayout& layout,
                             const PrintArea& area, const TextMeasurer& measurer,
                             const GlyphCheck& glyphs, double readableSize_pt) {
    // One warning per field (or mark group) and problem, in the order the print meets them.
    QList<PrintWarning> warnings;
    QMap<std::pair<QString, int>, qsizetype> seen;
    const auto warn = [&](const PlacedText& placed, const QString& fieldText, PrintProblem problem,
                          double amount, const QString& characters) {
        const auto key = std::make_pair(placed.role, int(problem));
        if (const auto it = seen.constFind(key); it != seen.constEnd()) {
            PrintWarning& known = warnings[*it];
            known.amount = problem == PrintProblem::BelowReadable ? std::min(known.amount, amount)
                                                                  : std::max(known.amount, amount);
            for (const QChar c : characters) {
                if (!known.characters.contains(c)) {
                    known.characters += c;
                }
            }
            return;
        }
        seen.insert(key, warnings.size());
        warnings.append({placed.field, placed.role, fieldText, problem, amount, characters});
    };

    const QList<FieldSpec>& fields = model.kind().fields;
    for (const PlacedText& placed : placeTexts(model, layout, measurer)) {
        const SurfaceOp& op = placed.op;
        if (charactersWhere(op.text, [](char32_t c, const QString&) {
                return !isBlank(c);
            }).isEmpty()) {
            continue; // a padding blank or an empty field prints nothing
        }
        const QString fieldText =
            placed.field >= 0 && placed.field < fields.size() ? model.field(placed.field) : op.text;

        // The text's box on the paper, from the paper's corner.
        const TextExtent extent = measurer.measure({op.text}, op.size_pt);
        const double left = area.printable.x_mm + op.at.x_mm;
        const double top = area.printable.y_mm + op.at.y_mm;
        const double right = left + extent.width_mm;
        const double bottom = top + extent.height_mm;
        const double beyondPaper =
            std::max({-left, right - area.paperWidth_mm, -top, bottom - area.paperHeight_mm});
        const RectMm& p = area.printable;
        const double beyondPrintable = std::max({p.x_mm - left, right - (p.x_mm + p.width_mm),
                                                 p.y_mm - top, bottom - (p.y_mm + p.height_mm)});
        // A hair over the edge is rounding, not a lost character.
        constexpr double tolerance_mm = 0.05;
        if (beyondPaper > tolerance_mm) {
            warn(placed, fieldText, PrintProblem::OutsidePaper, beyondPaper, {});
        } else if (beyondPrintable > tolerance_mm) {
            warn(placed, fieldText, PrintProblem::OutsidePrintable, beyondPrintable, {});
        }
        if (op.size_pt < readableSize_pt) {
            warn(placed, fieldText, PrintProblem::BelowReadable, op.size_pt, {});
        }
        const QString notInCodePage = charactersWhere(op.text, [](char32_t c, const QString& one) {
            return c != U'?' && text::toCp932(one) == QByteArrayLiteral("?");
        });
        if (!notInCodePage.isEmpty()) {
            warn(placed, fieldText, PrintProblem::NotInCodePage, 0, notInCodePage);
        }
        const QString noGlyph = charactersWhere(op.text, [&glyphs](char32_t c, const QString&) {
            return !isBlank(c) && !glyphs.hasGlyph(c);
        });
        if (!noGlyph.isEmpty()) {
            warn(placed, fieldText, PrintProblem::NoGlyph, 0, noGlyph);
        }
    }
    warnings += typedValueWarnings(model, layout);
    return warnings;
}

QString warningLine(const PrintWarning& warning) {
    QString what;
    switch (warning.problem) {
    case PrintProblem::OutsidePaper:
        what = QStringLiteral("outside the paper by %1 mm").arg(number(warning.amount));
        break;
    case PrintProblem::OutsidePrintable:
        what = QStringLiteral("outside the printable area by %1 mm").arg(number(warning.amount));
        break;
    case PrintProblem::BelowReadable:
        what = QStringLiteral("fitted to %1 pt").arg(number(warning.amount));
        break;
    case PrintProblem::NotInCodePage:
        what = QStringLiteral("not in code page 932: %1").arg(warning.characters);
        break;
    case PrintProblem::NoGlyph:
        what = QStringLiteral("no glyph in the print font: %1").arg(warning.characters);
        break;
    case PrintProblem::NotAnAmount:
        what = QStringLiteral("not an amount, nothing printed");
        break;
    case PrintProblem::TooManyForBoxes:
        what = QStringLiteral("more than its %1 boxes, not printed: %2")
                   .arg(warning.amount)
                   .arg(warning.characters);
        break;
    }
    return QStringLiteral("%1: %2 (\"%3\")").arg(warning.role, what, warning.text);
}

QString warningText(const PrintWarning& warning) {
    QString what;
    switch (warning.problem) {
    case PrintProblem::OutsidePaper:
        what = QStringLiteral("用紙の外 %1 mm").arg(number(warning.amount));
        break;
    case PrintProblem::OutsidePrintable:
        what = QStringLiteral("印刷範囲の外 %1 mm").arg(number(warning.amount));
        break;
    case PrintProblem::BelowReadable:
        what = QStringLiteral("文字が小さい %1 pt").arg(number(warning.amount));
        break;
    case PrintProblem::NotInCodePage:
        what = QStringLiteral("保存できない文字 %1").arg(warning.characters);
        break;
    case PrintProblem::NoGlyph:
        what = QStringLiteral("印字できない文字 %1").arg(warning.characters);
        break;
    case PrintProblem::NotAnAmount:
        what = QStringLiteral("金額として読めないため印刷しません");
        break;
    case PrintProblem::TooManyForBoxes:
        what = QStringLiteral("%1 文字の枠に入らない文字 %2")
                   .arg(warning.amount)
                   .arg(warning.characters);
        break;
    }
    return QStringLiteral("「%1」 %2").arg(warning.text, what);
}

bool losesText(const QList<PrintWarning>& warnings) {
    return std::any_of(warnings.cbegin(), warnings.cend(),
                       [](const PrintWarning& w) { return w.losesText(); });
}

} // namespace vr
