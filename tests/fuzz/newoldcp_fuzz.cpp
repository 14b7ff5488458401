// Any bytes as newoldcp.sys: the launcher's reader must never crash and always give the five
// entries, each from its line of the file or built in when the file is short. Writing that list
// gives five lines and three empty lines, each ended by CR LF: a line read from the file comes
// back as the very bytes it was read from (code page 932 or not), a built-in entry in code page
// 932. Reading it back gives the same entries, and writing it again gives the very same bytes.
//
// The reader and writer only know file paths, so every input goes through files in a
// temporary folder (on /dev/shm when there is one, to keep the runs fast).
#include "core/text/codepage.h"
#include "launcher/choices.h"
#include "launcher/program_list.h"
#include "core/base/whole_file.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>
#include <QString>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <tuple>

namespace {

using vr::launcher::ProgramList;

static_assert(std::tuple_size_v<decltype(ProgramList::entries)> == 5,
              "newoldcp.sys holds five entries");
constexpr int emptyLinesAfterEntries = 3;

[[noreturn]] void fail(const char* what, int entry, const QString& text = QString()) {
    std::fprintf(stderr, "newoldcp.sys, entry %d: %s: %s\n", entry + 1, what,
                 text.toUtf8().constData());
    std::abort();
}

const QString& folder() {
    static const std::unique_ptr<QTemporaryDir> dir = [] {
        const QString shm = QStringLiteral("/dev/shm");
        auto made = QDir(shm).exists()
                        ? std::make_unique<QTemporaryDir>(shm + QStringLiteral("/newoldcp-XXXXXX"))
                        : std::make_unique<QTemporaryDir>();
        if (!made->isValid())
            made = std::make_unique<QTemporaryDir>();
        if (!made->isValid()) {
            std::fprintf(stderr, "no temporary folder for newoldcp.sys\n");
            std::abort();
        }
        return made;
    }();
    static const QString path = dir->path();
    return path;
}

QString pathOf(const char* name) {
    return folder() + QLatin1Char('/') + QLatin1String(name);
}

void writeBytes(const QString& file, const QByteArray& bytes) {
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "cannot write %s\n", file.toUtf8().constData());
        std::abort();
    }
}

QByteArray readBytes(const QString& file) {
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", file.toUtf8().constData());
        std::abort();
    }
    return in.readAll();
}

// The lines of the file as a text editor sees them: ended by CR LF, a lone CR or a lone LF; the
// last one may lack its line end.
QList<QByteArray> linesOf(const QByteArray& bytes) {
    QList<QByteArray> lines;
    QByteArray line;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c == '\r' || c == '\n') {
            lines.append(line);
            line.clear();
            if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
                ++i;
        } else {
            line.append(c);
        }
    }
    if (!line.isEmpty())
        lines.append(line);
    return lines;
}

// Each entry from its line, over the built-in entries.
void checkRead(const ProgramList& list, const QByteArray& input) {
    const ProgramList builtIn = ProgramList::builtIn();
    const QList<QByteArray> lines = linesOf(input);
    for (int i = 0; i < vr::launcher::choiceCount; ++i) {
        const QString& entry = list.entries[i];
        if (entry.contains(QLatin1Char('\r')) || entry.contains(QLatin1Char('\n')))
            fail("line end inside the entry", i, entry);
        const QString expected =
            i < lines.size() ? vr::text::fromCp932(lines[i]) : builtIn.entries[i];
        if (entry != expected)
            fail(i < lines.size() ? "not its line" : "not built in", i, entry);
        if (list.usesOldFormat(i) != entry.startsWith(QLatin1Char('_')))
            fail("old format not told by the leading _", i, entry);
    }
}

// Five lines and three empty lines, each ended by CR LF and nothing else: the input's own line
// where there was one, the built-in entry in code page 932 where the input was short.
void checkWritten(const QByteArray& bytes, const QByteArray& input) {
    const QList<QByteArray> lines = linesOf(input);
    const ProgramList builtIn = ProgramList::builtIn();
    qsizetype start = 0;
    for (int i = 0; i < vr::launcher::choiceCount + emptyLinesAfterEntries; ++i) {
        const qsizetype end = bytes.indexOf("\r\n", start);
        if (end < 0)
            fail("written file short of its 8 lines", i);
        const QByteArray line = bytes.mid(start, end - start);
        if (line.contains('\r') || line.contains('\n'))
            fail("stray CR or LF in the written file", i);
        QByteArray expected;
        if (i < vr::launcher::choiceCount)
            expected = i < lines.size() ? lines[i] : vr::text::toCp932(builtIn.entries[i]);
        if (line != expected)
            fail("written line is not the line read nor the built-in entry", i,
                 QString::fromLatin1(line.toHex(' ')));
        start = end + 2;
    }
    if (start != bytes.size())
        fail("written file longer than 8 lines",
             vr::launcher::choiceCount + emptyLinesAfterEntries);
}

// Read back, every entry is exactly what it was: its bytes went out unchanged.
void checkReread(const ProgramList& reread, const ProgramList& list) {
    for (int i = 0; i < vr::launcher::choiceCount; ++i) {
        if (reread.entries[i] != list.entries[i])
            fail("round trip changed the entry", i,
                 list.entries[i] + QStringLiteral(" -> ") + reread.entries[i]);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray input(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    static const QString original = pathOf("newoldcp.sys");
    static const QString written = pathOf("written.sys");
    static const QString rewritten = pathOf("rewritten.sys");

    writeBytes(original, input);
    // A file longer than any list is not read at all: the list stays built in.
    const QByteArray used = input.size() > vr::largestFileRead ? QByteArray() : input;
    const ProgramList list = vr::launcher::readProgramList(original);
    checkRead(list, used);

    if (!vr::launcher::writeProgramList(written, list))
        fail("could not write the list", 0);
    const QByteArray writtenBytes = readBytes(written);
    checkWritten(writtenBytes, used);

    const ProgramList reread = vr::launcher::readProgramList(written);
    checkReread(reread, list);

    if (!vr::launcher::writeProgramList(rewritten, reread))
        fail("could not write the list read back", 0);
    if (readBytes(rewritten) != writtenBytes)
        fail("writing the list read back changed the file", 0);
    return 0;
}
