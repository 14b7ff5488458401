#include "launcher/program_list.h"

#include "core/text/codepage.h"

#include <QFile>
#include <QSaveFile>

namespace vr::launcher {

namespace {

constexpr int emptyLinesAfterEntries = 3;

// The next line of the file from pos on, without its line end (CR LF, or a lone CR or LF);
// pos moves past the line end.
QByteArray nextLine(const QByteArray& bytes, qsizetype& pos) {
    const qsizetype start = pos;
    while (pos < bytes.size() && bytes[pos] != '\r' && bytes[pos] != '\n')
        ++pos;
    const QByteArray line = bytes.mid(start, pos - start);
    if (pos < bytes.size() && bytes[pos] == '\r')
        ++pos;
    if (pos < bytes.size() && bytes[pos] == '\n')
        ++pos;
    return line;
}

} // namespace

QString executableSuffix() {
#ifdef Q_OS_WIN
    return QStringLiteral(".exe");
#else
    return QString();
#endif
}

ProgramList ProgramList::builtIn() {
    ProgramList list;
    for (int i = 0; i < choiceCount; ++i)
        list.entries[i] = QString::fromUtf8(choices[i].program) + executableSuffix();
    return list;
}

bool ProgramList::usesOldFormat(int choice) const {
    return entries[choice].startsWith(QLatin1Char('_'));
}

ProgramList readProgramList(const QString& file) {
    ProgramList list = ProgramList::builtIn();
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        return list;
    const QByteArray bytes = in.readAll();
    qsizetype pos = 0;
    for (int i = 0; i < choiceCount && pos < bytes.size(); ++i)
        list.entries[i] = text::fromCp932(nextLine(bytes, pos));
    return list;
}

bool writeProgramList(const QString& file, const ProgramList& list) {
    QByteArray bytes;
    for (const QString& entry : list.entries)
        bytes += text::toCp932(entry) + "\r\n";
    for (int i = 0; i < emptyLinesAfterEntries; ++i)
        bytes += "\r\n";
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    out.write(bytes);
    return out.commit();
}

} // namespace vr::launcher
