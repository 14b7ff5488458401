#pragma once
#include "companions/names/book/address_entry.h"
#include "companions/names/book/csv_file.h"
#include "companions/names/book/name_book.h"

#include <QList>
#include <QString>

#include <optional>

namespace vr::names {

// Which part of an address each column of the file gives; nullopt: the column is not taken.
using ColumnMap = QList<std::optional<Part>>;

// The part that a usual header name stands for ("お名前", "配送先郵便番号", "ＴＥＬ"); nullopt for
// a name the book does not know.
std::optional<Part> partForHeader(const QString& header);
// A part named as --map and the mapping dialog name it: its caption ("氏名") or its id ("name").
std::optional<Part> partForName(const QString& name);

struct ImportPlan {
    bool hasHeader = false; // the first row names the columns and is not imported
    ColumnMap columns;
};

// The first row is a header when it holds a name the book knows; its columns are then mapped by
// name. Without a header the columns are taken in the record's order: postal code, address
// lines 1 to 3, name, phone.
ImportPlan detectPlan(const CsvTable& table);

// --map "COLUMN=FIELD,...": COLUMN a header name or a column number from 1, FIELD a part's
// caption or id, or "-" for a column not taken. The error text, or empty when it applied.
QString applyMap(ImportPlan& plan, const CsvTable& table, const QString& mapText);

struct RefusedRow {
    int line = 0;
    QString reason;
};

struct ImportRows {
    QList<AddressEntry> entries;
    QList<RefusedRow> refused;
};

// Every row after the header as an entry; rows with neither a name nor an address, or with a
// value the member file cannot hold as it is (too long, a character the code page lacks), are
// refused with their line and reason. Rows with nothing in them are passed over.
ImportRows rowsToEntries(const CsvTable& table, const ImportPlan& plan);

// The group as CSV: a header row with the parts' captions, then one row per member.
QByteArray exportCsv(const QList<Member>& members);

} // namespace vr::names
