#include "core/text/numbers.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

namespace vr::text {

namespace {

bool isIgnored(QChar c) {
    return c == u' ' || c == u'\t' || c == u'\n';
}

bool isDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}

// The longest leading part of text (ignored characters already gone) that reads as a decimal
// number, as ASCII; empty when there is none. Written by hand because the standard parsers accept
// more than the rule does (hexadecimal, "inf", "nan") and stop at blanks the rule skips.
std::string leadingNumberPart(const QString& text) {
    std::string part;
    qsizetype i = 0;
    const qsizetype n = text.size();
    auto at = [&](qsizetype k) { return k < n ? text.at(k).unicode() : char16_t(0); };
    if (at(i) == u'+' || at(i) == u'-') {
        if (at(i) == u'-') {
            part += '-';
        }
        ++i;
    }
    bool anyDigit = false;
    while (isDigit(at(i))) {
        part += char(at(i++));
        anyDigit = true;
    }
    if (at(i) == u'.') {
        part += '.';
        ++i;
        while (isDigit(at(i))) {
            part += char(at(i++));
            anyDigit = true;
        }
    }
    if (!anyDigit) {
        return {};
    }
    if (at(i) == u'e' || at(i) == u'E') {
        qsizetype k = i + 1;
        std::string exponent = "e";
        if (at(k) == u'+' || at(k) == u'-') {
            exponent += char(at(k++));
        }
        if (isDigit(at(k))) {
            while (isDigit(at(k))) {
                exponent += char(at(k++));
            }
            part += exponent;
        }
    }
    return part;
}

QString withoutIgnored(const QString& text) {
    QString kept;
    kept.reserve(text.size());
    for (QChar c : text) {
        if (!isIgnored(c)) {
            kept += c;
        }
    }
    return kept;
}

// Full-width digits, signs and point: the forms an input method gives them in.
QChar narrowNumberCharacter(QChar c) {
    const char16_t u = c.unicode();
    if ((u >= 0xFF10 && u <= 0xFF19) || u == 0xFF0B || u == 0xFF0D || u == 0xFF0E)
        return QChar(char16_t(u - 0xFF00 + 0x20));
    return c;
}

// What the amount reading passes over: the yen signs and the unit, the thousands commas and the
// blanks, each in half and full width.
bool ignoredInAmount(QChar c) {
    static const QString ignored = QStringLiteral("¥￥円,， \t\n\u3000");
    return ignored.contains(c);
}

// The whole text is one decimal number: optional sign, digits with at most one point.
bool isPlainDecimal(const QString& text) {
    qsizetype i = 0;
    const qsizetype n = text.size();
    if (i < n && (text.at(i) == u'+' || text.at(i) == u'-'))
        ++i;
    bool anyDigit = false;
    bool pointSeen = false;
    for (; i < n; ++i) {
        const QChar c = text.at(i);
        if (isDigit(c.unicode())) {
            anyDigit = true;
        } else if (c == u'.' && !pointSeen) {
            pointSeen = true;
        } else {
            return false;
        }
    }
    return anyDigit;
}

// Fifteen significant digits, as many as a double holds for certain: 12.3 - 200 is -187.7, not
// -187.69999999999999.
double roundedForText(double value) {
    char buffer[32];
    const auto printed =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 14);
    double rounded = value;
    // Near the largest double the rounded digits no longer fit; the value itself then stands.
    std::from_chars(buffer, printed.ptr, rounded);
    return rounded;
}

// Whether a number part that a double cannot hold is too large rather than too small: the
// place of its first significant digit, counted from the decimal point, plus its exponent.
bool tooLarge(const std::string& part) {
    const std::size_t e = part.find('e');
    const std::string mantissa = part.substr(0, e);
    long long exponent = 0;
    if (e != std::string::npos) {
        std::size_t k = e + 1;
        const bool negative = k < part.size() && part[k] == '-';
        if (k < part.size() && (part[k] == '-' || part[k] == '+'))
            ++k;
        for (; k < part.size(); ++k) {
            // Far beyond any double either way; more digits change nothing.
            if (exponent < 1000000)
                exponent = exponent * 10 + (part[k] - '0');
        }
        if (negative)
            exponent = -exponent;
    }
    // The first significant digit stands at 10^order: counted from the point, leftwards from 0
    // before it and from -1 after it.
    long long digitsBeforePoint = 0;
    for (char c : mantissa) {
        if (c == '.')
            break;
        if (c >= '0' && c <= '9')
            ++digitsBeforePoint;
    }
    long long index = 0; // of the digit, before the point counting from 0, after it from -1
    bool pointSeen = false;
    bool significant = false;
    long long order = 0;
    for (char c : mantissa) {
        if (c == '.') {
            pointSeen = true;
            index = 0;
            continue;
        }
        if (c < '0' || c > '9')
            continue;
        if (pointSeen)
            --index;
        if (c != '0') {
            order = pointSeen ? index : digitsBeforePoint - index - 1;
            significant = true;
            break;
        }
        if (!pointSeen)
            ++index;
    }
    if (!significant)
        return false;
    order += exponent;
    return order > 0;
}

} // namespace

std::optional<double> heldLeadingNumber(const QString& text) {
    const std::string part = leadingNumberPart(withoutIgnored(text));
    if (part.empty()) {
        return 0.0;
    }
    double value = 0;
    const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
    if (error == std::errc::result_out_of_range) {
        if (tooLarge(part)) {
            return std::nullopt;
        }
        return 0.0;
    }
    return value;
}

double leadingNumber(const QString& text) {
    // Too large to hold would be a failure in every consumer, so it reads as a text without a
    // number.
    return heldLeadingNumber(text).value_or(0);
}

TypedAmount readAmount(const QString& text) {
    QString kept;
    kept.reserve(text.size());
    for (const QChar c : text) {
        if (!ignoredInAmount(c))
            kept += narrowNumberCharacter(c);
    }
    if (kept.isEmpty())
        return {};
    if (!isPlainDecimal(kept))
        return {TypedAmount::State::NotANumber, 0};
    const std::string ascii = kept.toStdString();
    const char* first = ascii.data();
    // from_chars takes no plus sign.
    if (*first == '+')
        ++first;
    double value = 0;
    const auto [end, error] = std::from_chars(first, ascii.data() + ascii.size(), value);
    if (error != std::errc() || end != ascii.data() + ascii.size() || !std::isfinite(value))
        return {TypedAmount::State::NotANumber, 0};
    return {TypedAmount::State::Number, value};
}

double amountValue(const QString& text) {
    return readAmount(text).value;
}

QString amountDigits(const QString& text) {
    const TypedAmount amount = readAmount(text);
    return amount.state == TypedAmount::State::Number ? plainDecimal(amount.value) : QString();
}

qsizetype amountCharacterCount(const QString& text) {
    return std::count_if(text.cbegin(), text.cend(), [](QChar c) { return !ignoredInAmount(c); });
}

double typedNumber(const QString& text) {
    QString narrow = text;
    for (QChar& c : narrow)
        c = narrowNumberCharacter(c);
    return leadingNumber(narrow);
}

QString plainDecimal(double value) {
    if (!std::isfinite(value)) {
        return QStringLiteral("0");
    }
    const double rounded = roundedForText(value);
    if (rounded == 0) {
        return QStringLiteral("0");
    }
    // The fixed form of the shortest round trip: never an exponent, never trailing zeros.
    char buffer[400];
    const auto printed =
        std::to_chars(buffer, buffer + sizeof buffer, rounded, std::chars_format::fixed);
    return QString::fromLatin1(buffer, printed.ptr - buffer);
}

QString numberLine(double value) {
    QString digits = plainDecimal(value);
    const bool negative = digits.startsWith(u'-');
    if (negative) {
        digits.remove(0, 1);
    }
    if (digits.startsWith(QLatin1String("0."))) {
        digits.remove(0, 1);
    }
    return (negative ? QStringLiteral("-") : QStringLiteral(" ")) + digits + QStringLiteral(" ");
}

} // namespace vr::text
