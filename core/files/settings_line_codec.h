#pragma once
#include <QString>

#include <optional>

// How each kind of line of the settings file is written and how its text is read back. The
// reader is lenient: what cannot be read gives no value, and the caller leaves the target alone.
namespace vr::settings_line {

// "###" followed by the text, each "," as "#$%&" and then each "，" as "##$$%%&&".
QString textLine(const QString& field);
// Every "#$%&" back to ",", then every "##$$%%&&" back to "，", then the first three characters
// dropped. A line that does not begin with "###" was not written as a text line (a damaged or
// foreign file): it gives no value, so the field keeps what it holds.
std::optional<QString> readText(const QString& line);

// "True" or "False".
QString optionLine(bool selected);
// A line selects its button when it reads "True" in any letter case or is a number other than 0
// (blanks and tabs around either are allowed); any other line selects nothing. Reading never
// deselects.
bool readOptionSelects(const QString& line);

// A settings-panel check box: "0" or "1".
QString flagLine(bool checked);
// A waybill check box: " 0 " or " 1 ".
QString checkLine(int value);
// Flag and check lines: the line's leading number rounded to a whole number; only 0 and 1 are
// values a check box can take, anything else (a number too large to hold included) gives no
// value.
std::optional<int> readBoxValue(const QString& line);

// The value of a box's text as typed (full-width digits, "．" and "－" count, then the leading
// number) as a number line (" 220 ", " .5 ", "-2 ").
QString numberLine(const QString& boxText);
// The plain decimal text of the line's leading-number value ("1" for " 1 ", "0" for a line
// without a number). A number too large to hold (1e309) cannot be converted and gives no value:
// a damaged paper line must not set the paper to 0.
std::optional<QString> readNumber(const QString& line);

// "***" followed by the printer's device name.
QString printerLine(const QString& deviceName);
// The text from the fourth character on; empty when the line names no printer.
QString readPrinter(const QString& line);

} // namespace vr::settings_line
