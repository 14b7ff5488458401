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

// The file as the postal-code search writes it: the code and the address, each in double quotes,
// on one line in code page 932 ended by CR LF. A double quote inside the address would end it
// early, so it becomes the full-width one.
QByteArray postalResultBytes(const PostalResult& result);

// Writes ynoC.sys whole into the per-user folder (made when missing, for the owner only); false
// when that failed and the old file is as it was.
[[nodiscard]] bool writePostalResult(const QString& perUserFolder, const PostalResult& result);

// ynoC.sys in the per-user folder, read whole in code page 932; nothing when there is no such
// file (or it is no regular file, or too large to be one).
std::optional<PostalResult> readPostalResult(const QString& perUserFolder);

} // namespace vr
