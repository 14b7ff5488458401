#pragma once
#include <QByteArray>
#include <QString>

#include <optional>

namespace vr {

// What the postal-code search leaves in ynoC.sys for the editors: a postal code and an address.
struct PostalResult {
    QString postalCode;
    QString address;
};

QString postalResultFileName();

// The first two fields of the text, by the rule for delimited text: blanks before a field are
// skipped; a field ends at a comma or at the end of its line; a field that starts with a double
// quote runs to the next double quote, which is not part of it, and what follows up to the next
// comma or line end is dropped. A missing field is empty; anything after the second is ignored.
PostalResult parsePostalResult(const QString& text);

// ynoC.sys in the per-user folder, read whole in code page 932; nothing when there is no such
// file (or it is no regular file, or too large to be one).
std::optional<PostalResult> readPostalResult(const QString& perUserFolder);

} // namespace vr
