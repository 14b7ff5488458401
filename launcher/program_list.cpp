#include "launcher/program_list.h"

#include "core/text/codepage.h"
#include "core/base/whole_file.h"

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

// The bytes of an entry's line: those it was read from when the entry is what they say, give or
// take the leading "_" of a switch ("_" is a single byte in code page 932 and never follows a
// lead byte at the start of a line, so adding or dropping it changes nothing else).
QByteArray lineOf(const QString& entry, const std::optional<QByteArray>& line) {
    if (!line)
        return text::toCp932(entry);
    const QByteArray& stored = *line;
    const QString read = text::fromCp932(stored);
    if (entry == read)
        return stored;
    if (entry == QLatin1Char('_') + read)
        return '_' + stored;
    if (stored.startsWith('_') && QLatin1Char('_') + entry == read)
        return stored.mid(1);
    return text::toCp932(entry);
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
    const FileRead read = readWholeFile(file);
    if (read.result != FileReadResult::Read)
        return list;
    const QByteArray& bytes = read.bytes;
    qsizetype pos = 0;
    for (int i = 0; i < choiceCount && pos < bytes.size(); ++i) {
        const QByteArray line = nextLine(bytes, pos);
        list.storedLines[i] = line;
        list.entries[i] = text::fromCp932(line);
    }
    return list;
}

bool writeProgramList(const QString& file, const ProgramList& list) {
    QByteArray bytes;
    for (int i = 0; i < choiceCount; ++i)
        bytes += lineOf(list.entries[i], list.storedLines[i]) + "\r\n";
    for (int i = 0; i < emptyLinesAfterEntries; ++i)
        bytes += "\r\n";
    return writeWholeFile(file, bytes);
}

} // namespace vr::launcher
