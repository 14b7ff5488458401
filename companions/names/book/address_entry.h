#pragma once
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace vr::names {

// The parts of an address the book keeps, in the order of the address record's lines.
enum class Part { PostalCode, AddressLine1, AddressLine2, AddressLine3, Name, Phone };
inline constexpr int partCount = 6;

// What the book knows of each part: its caption, its typing limit, and how several CSV columns
// given for it are joined.
struct PartColumn {
    Part part;
    QString caption;   // "郵便番号"
    QString id;        // "postal": the name --map accepts beside the caption
    int maxLength;     // characters; a longer value would be cut, so it is refused
    QString joinParts; // between two columns mapped to this part
    int recordLine;    // 0-based line of the 21-line address record
};

const QList<PartColumn>& partColumns();
const PartColumn& partColumn(Part part);

// One address, as the form, the table and the member file hold it.
struct AddressEntry {
    std::array<QString, partCount> values;

    QString& operator[](Part part) { return values[int(part)]; }
    const QString& operator[](Part part) const { return values[int(part)]; }
    bool operator==(const AddressEntry& other) const;
    // The book points out a second entry with the same name and postal code.
    bool sameAddressee(const AddressEntry& other) const;
};

// The 21 lines of the member file, "," written as "#$%&".
QStringList recordLines(const AddressEntry& entry);
// The entry from a member file's lines ("#$%&" back to ","); missing lines are empty.
AddressEntry entryFromRecordLines(const QStringList& lines, qsizetype first = 0);

// Why a value cannot be kept as it is: past its limit, a character the code page cannot hold.
// Empty when it can.
QString valueProblem(Part part, const QString& value);

// A value from outside (a CSV cell): line breaks and tabs become one blank, ends trimmed.
QString oneLine(const QString& value);

} // namespace vr::names
