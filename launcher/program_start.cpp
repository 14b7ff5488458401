#include "launcher/program_start.h"

#include <QFileInfo>
#include <QProcess>

namespace vr::launcher {

std::optional<QString> programInFolder(const QString& folder, const QString& entry) {
    if (entry.isEmpty() || entry == QLatin1String(".") || entry == QLatin1String(".."))
        return std::nullopt;
    // Both separators count, so that a list written on Windows names nothing elsewhere here.
    if (entry.contains(QLatin1Char('/')) || entry.contains(QLatin1Char('\\')))
        return std::nullopt;
    // The system would end the file name at a NUL and start another program.
    if (entry.contains(QChar(0)))
        return std::nullopt;
#ifdef Q_OS_WIN
    if (entry.contains(QLatin1Char(':'))) // "C:name" is relative to another drive
        return std::nullopt;
#endif
    if (folder.endsWith(QLatin1Char('/')))
        return folder + entry;
    return folder + QLatin1Char('/') + entry;
}

bool oldFormatProgramExists(const QString& folder, const QString& entry) {
    const auto path = programInFolder(folder, QLatin1Char('_') + entry);
    return path && QFileInfo(*path).isFile();
}

bool startProgram(const QString& folder, const QString& entry, const QStringList& arguments) {
    const auto path = programInFolder(folder, entry);
    return path && QProcess::startDetached(*path, arguments, folder);
}

} // namespace vr::launcher
