#pragma once
#include <QString>

#include <ostream>
#include <string>

// GoogleTest finds this by argument lookup and shows a differing text as the text, not as bytes.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

// A row's name made fit for a test name: "hyphen after third digit" -> hyphen_after_third_digit.
inline std::string caseName(std::string name) {
    for (char& c : name) {
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) {
            c = '_';
        }
    }
    return name;
}
