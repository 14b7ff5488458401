#pragma once
#include <QByteArray>
#include <QString>

namespace vr {

// Writes the file whole to a temporary file beside it and renames that over the old one, so a
// crash or a full disk leaves the previous file as it was. False when anything failed.
[[nodiscard]] bool writeWholeFile(const QString& path, const QByteArray& bytes);

} // namespace vr
