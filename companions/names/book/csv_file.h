#pragma once
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace vr::names {

enum class CsvEncoding { Detect, Utf8, Cp932 };

// Bounds that keep a wrong file from taking the machine: a shop's address list is a few thousand
// rows of a few hundred bytes.
inline constexpr qint64 largestCsvFile = qint64(32) * 1024 * 1024;
inline constexpr qsizetype mostCsvRows = 20000;
inline constexpr qsizetype longestCsvRow = qsizetype(64) * 1024; // characters

struct CsvRow {
    int line = 0; // the file line the row starts on, from 1
    QStringList cells;
    bool tooLong = false; // the row was longer than longestCsvRow; its cells are dropped
};

struct CsvTable {
    QList<CsvRow> rows;
    CsvEncoding encoding = CsvEncoding::Utf8;
    QString error; // why the file cannot be read as a CSV file at all; empty when it can
};

// The text of a CSV file: UTF-8 with or without its byte-order mark, or code page 932; detected
// unless the caller says which. NUL bytes, or bytes that are neither, make it no text file.
CsvTable readCsv(const QByteArray& bytes, CsvEncoding encoding = CsvEncoding::Detect);
// The same from a file, read whole and bounded.
CsvTable readCsvFile(const QString& path, CsvEncoding encoding = CsvEncoding::Detect);

// RFC 4180 text of the rows: every cell that holds a comma, a quote or a line break is quoted,
// quotes doubled; CR LF after every row; UTF-8 with its byte-order mark so that spreadsheet
// programs read it as UTF-8.
QByteArray writeCsv(const QList<QStringList>& rows);

} // namespace vr::names
