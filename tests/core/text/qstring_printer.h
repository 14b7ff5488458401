#pragma once
#include <QByteArray>
#include <QString>

#include <ostream>
#include <string>

// GoogleTest finds these by argument lookup and prints readable values in failure messages.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

inline void PrintTo(const QByteArray& bytes, std::ostream* out) {
    *out << bytes.toHex(' ').toStdString();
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
