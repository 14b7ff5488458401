#include "core/print/pre_check.h"

#include "core/kind/editor_kind.h"
#include "core/model/waybill_model.h"
#include "core/print/row_printer.h"
#include "core/text/codepage.h"
#include "core/text/numbers.h"

#include <QMap>
#include <QRegularExpression>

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

// A button's caption as a name: without the blanks and line breaks that lay it out on the button
// ("　なま　もの" is なまもの, "12 ～14" is 12～14).
QString buttonName(QString caption) {
    caption.remove(QRegularExpression(QStringLiteral("[\\s\\x{3000}]")));
    return caption;
}

// The captions of the buttons whose marks the row prints, in the order it prints them.
struct RowMarkNames {
    const WaybillModel& model;
    static QString caption(const QList<GroupSpec>& groups, int group, int button) {
        if (group < 0 || group >= groups.size() || button < 0 ||
            button >= groups[group].buttons.size()) {
            return {};
        }
        const ButtonSpec& shown = groups[group].buttons[button];
        return buttonName(shown.caption.isEmpty() ? shown.labelBelow : shown.caption);
    }
    QStringList operator()(const CheckMarkRow& row) const {
        QStringList names;
        for (int box = 0; box < row.boxAt.size(); ++box) {
            if (model.check(row.group, box) != 0) {
                names << caption(model.kind().checkGroups, row.group, box);
            }
        }
        return names;
    }
    QStringList operator()(const OptionMarkRow& row) const {
        return {caption(model.kind().optionGroups, row.group, model.selectedOption(row.group))};
    }
    template <typename Row> QStringList operator()(const Row&) const { return {}; }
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
                                 PrintProblem::TooManyForBoxes, double(boxes), inBoxes.mid(boxes)});
        }
    }
    return warnings;
}

// The box a printed text's characters stand in: its width without the blanks it is padded with
// (they print nothing), and of its line only the em from the line's top, less the sixteenth of
// the em the form typefaces keep clear above and below every character's face. The line
// spacing below the em is empty, so lines whose line boxes only meet there do not touch on
// paper.
RectMm visibleBox(const TextMeasurer& measurer, const SurfaceOp& op, PointMm at) {
    qsizetype first = 0;
    while (first < op.text.size() && isBlank(op.text.at(first).unicode())) {
        ++first;
    }
    qsizetype end = op.text.size();
    while (end > first && isBlank(op.text.at(end - 1).unicode())) {
        --end;
    }
    const double before =
        first > 0 ? measurer.measure({op.text.left(first)}, op.size_pt).width_mm : 0.0;
    const TextExtent shown = measurer.measure({op.text.mid(first, end - first)}, op.size_pt);
    const double em_mm = op.size_pt * 25.4 / 72;
    const double clear_mm = em_mm / 16;
    return {at.x_mm + before, at.y_mm + clear_mm, shown.width_mm,
            std::min(shown.height_mm, em_mm) - 2 * clear_mm};
}

// How far two boxes run into each other: the smaller of the two overlaps across and down, 0 when
// they do not meet. Boxes that only touch, or meet by a hair of rounding, do not overlap.
double overlap_mm(const RectMm& a, const RectMm& b) {
    constexpr double touching_mm = 0.05;
    const double across =
        std::min(a.x_mm + a.width_mm, b.x_mm + b.width_mm) - std::max(a.x_mm, b.x_mm);
    const double down =
        std::min(a.y_mm + a.height_mm, b.y_mm + b.height_mm) - std::max(a.y_mm, b.y_mm);
    const double overlap = std::min(across, down);
    return overlap > touching_mm ? overlap : 0.0;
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
        const QStringList markNames = std::visit(RowMarkNames{model}, row);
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
                text.name = markNames.value(nth);
            } else {
                text.field = rowFields.size() == 1 ? rowFields.front()
                                                   : rowFields.value(nth, rowFields.back());
                text.role = text.field >= 0 && text.field < fields.size() ? fields[text.field].role
                                                                          : QString();
                text.name = text.field >= 0 && text.field < fields.size()
                                ? fields[text.field].displayName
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
        warnings.back().name = placed.name;
    };
    // Where each printed text's characters stand, to find two that run into each other.
    struct Inked {
        PlacedText placed;
        QString fieldText;
        RectMm box;
    };
    QList<Inked> inked;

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
        inked.append({placed, fieldText, visibleBox(measurer, op, {left, top})});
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
    for (qsizetype later = 0; later < inked.size(); ++later) {
        for (qsizetype earlier = 0; earlier < later; ++earlier) {
            const double overlap = overlap_mm(inked[earlier].box, inked[later].box);
            if (overlap > 0) {
                const Inked& other = inked[earlier];
                warn(inked[later].placed, inked[later].fieldText, PrintProblem::Overlaps, overlap,
                     other.placed.name.isEmpty() ? other.placed.role : other.placed.name);
            }
        }
    }
    warnings += typedValueWarnings(model, layout);
    for (PrintWarning& warning : warnings) {
        if (warning.name.isEmpty() && warning.field >= 0 && warning.field < fields.size()) {
            warning.name = fields[warning.field].displayName;
        }
    }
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
    case PrintProblem::Overlaps:
        what =
            QStringLiteral("runs into %1 by %2 mm").arg(warning.characters, number(warning.amount));
        break;
    case PrintProblem::TooManyForBoxes:
        what = QStringLiteral("more than its %1 boxes, not printed: %2")
                   .arg(warning.amount)
                   .arg(warning.characters);
        break;
    }
    return QStringLiteral("%1: %2 (\"%3\")")
        .arg(warning.name.isEmpty() ? warning.role : warning.name, what, warning.text);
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
    case PrintProblem::Overlaps:
        what = QStringLiteral("%1と重なる %2 mm").arg(warning.characters, number(warning.amount));
        break;
    case PrintProblem::TooManyForBoxes:
        what = QStringLiteral("%1 文字の枠に入らない文字 %2")
                   .arg(warning.amount)
                   .arg(warning.characters);
        break;
    }
    return QStringLiteral("%1「%2」 %3").arg(warning.name, warning.text, what);
}

bool losesText(const QList<PrintWarning>& warnings) {
    return std::any_of(warnings.cbegin(), warnings.cend(),
                       [](const PrintWarning& w) { return w.losesText(); });
}

} // namespace vr
