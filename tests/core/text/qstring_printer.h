#pragma once
#include "tests/support/printers.h"

#include <QByteArray>
#include <QString>

#include <ostream>
#include <string>

// GoogleTest finds this by argument lookup: bytes show as hex.
inline void PrintTo(const QByteArray& bytes, std::ostream* out) {
    *out << bytes.toHex(' ').toStdString();
}
