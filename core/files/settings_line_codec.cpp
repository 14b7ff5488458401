/*
 * Writes and reads each kind of settings line. Writers give one fixed form per kind; readers give
 * no value, or no selection, for a line they cannot read, and leave the rest to the caller. Number
 * values go through the leading-number helpers of core/text both ways.
 */
#include "core/files/settings_line_codec.h"

#include "core/text/escapes.h"
#include "core/text/numbers.h"

#include <QRegularExpression>

#include <cmath>

namespace vr::settings_line {

namespace {

const QString textPrefix = QStringLiteral("###");
const QString printerPrefix = QStringLiteral("***");

// Only spaces and tabs are trimmed; any other whitespace stays part of the word.
QString withoutOuterBlanks(const QString& line) {
    qsizetype first = 0;
    qsizetype last = line.size();
    auto blank = [](QChar c) { return c == u' ' || c == u'\t'; };
    while (first < last && blank(line.at(first)))
        ++first;
    while (last > first && blank(line.at(last - 1)))
        --last;
    return line.mid(first, last - first);
}

// A whole line that is a decimal number: sign, digits with at most one point, exponent.
bool isNumber(const QString& text) {
    // Anchored to the whole text: "5.", ".5" and "1e3" match, while "." and "1.2.3" do not.
    static const QRegularExpression number(
        QStringLiteral("\\A[+-]?([0-9]+\\.?[0-9]*|\\.[0-9]+)([eE][+-]?[0-9]+)?\\z"));
    return number.match(text).hasMatch();
}

} // namespace

QString textLine(const QString& field) {
    return textPrefix + text::escapeSettings(field);
}

std::optional<QString> readText(const QString& line) {
    if (!line.startsWith(textPrefix))
        return std::nullopt;
    // The prefix is dropped after unescaping, as the file has always been read: a field that
    // began with "$%&" lost those characters then and loses them now.
    return text::unescapeSettings(line).mid(textPrefix.size());
}

QString optionLine(bool selected) {
    return selected ? QStringLiteral("True") : QStringLiteral("False");
}

bool readOptionSelects(const QString& line) {
    const QString word = withoutOuterBlanks(line);
    if (word.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        return true;
    // The whole-line test comes first, so "5abc" selects nothing even though it begins with a
    // number; " 2 " selects and "0.0" does not.
    return isNumber(word) && text::leadingNumber(word) != 0;
}

QString flagLine(bool checked) {
    return checked ? QStringLiteral("1") : QStringLiteral("0");
}

QString checkLine(int value) {
    // Any value other than 0 is written as 1.
    return text::numberLine(value ? 1 : 0);
}

std::optional<int> readBoxValue(const QString& line) {
    const auto value = text::heldLeadingNumber(line);
    if (!value)
        return std::nullopt;
    // The value is rounded before the test: 1.4 gives 1 and -0.4 gives 0, while 2 gives no value.
    const double whole = std::round(*value);
    if (whole == 0)
        return 0;
    if (whole == 1)
        return 1;
    return std::nullopt;
}

QString numberLine(const QString& boxText) {
    return text::numberLine(text::typedNumber(boxText));
}

std::optional<QString> readNumber(const QString& line) {
    const auto value = text::heldLeadingNumber(line);
    if (!value)
        return std::nullopt;
    return text::plainDecimal(*value);
}

QString printerLine(const QString& deviceName) {
    return printerPrefix + deviceName;
}

QString readPrinter(const QString& line) {
    // The prefix is not checked: any line loses its first three characters, and one shorter than
    // that gives empty.
    return line.mid(printerPrefix.size());
}

} // namespace vr::settings_line
