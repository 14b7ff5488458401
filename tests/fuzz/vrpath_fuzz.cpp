// Any bytes as vrpath.txt in the drive root: reading it must never crash, and the root folder it
// gives is the drive root unless the file's first line, as it stands, names an existing folder.
// A few folders exist beside the drive root, so that inputs do reach the case of a folder named.
#include "core/text/codepage.h"
#include "core/base/folders.h"
#include "core/base/whole_file.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

[[noreturn]] void fail(const char* what, const QString& text) {
    std::fprintf(stderr, "vrpath.txt: %s: %s\n", what, text.toUtf8().constData());
    std::abort();
}

// The drive root, the place of vrpath.txt; the current folder is the temporary folder, which
// holds the folders "Shared" and "共有", so relative first lines can name them.
const QString& driveRoot() {
    static const std::unique_ptr<QTemporaryDir> dir = [] {
        const QString shm = QStringLiteral("/dev/shm");
        auto made = QDir(shm).exists()
                        ? std::make_unique<QTemporaryDir>(shm + QStringLiteral("/vrpath-XXXXXX"))
                        : std::make_unique<QTemporaryDir>();
        if (!made->isValid())
            made = std::make_unique<QTemporaryDir>();
        if (!made->isValid() || !QDir(made->path()).mkpath(QStringLiteral("home")) ||
            !QDir(made->path()).mkpath(QStringLiteral("Shared")) ||
            !QDir(made->path()).mkpath(QStringLiteral("共有")) || !QDir::setCurrent(made->path())) {
            std::fprintf(stderr, "no temporary folder for vrpath.txt\n");
            std::abort();
        }
        return made;
    }();
    static const QString path = dir->path() + QStringLiteral("/home/");
    return path;
}

// The first line as a text editor shows it: up to the first CR or LF.
QString firstLine(const QByteArray& bytes) {
    qsizetype end = 0;
    while (end < bytes.size() && bytes[end] != '\r' && bytes[end] != '\n')
        ++end;
    return vr::text::fromCp932(bytes.left(end));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray input(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QString root = driveRoot();
    const QString vrpath = root + QStringLiteral("vrpath.txt");
    {
        QFile out(vrpath);
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            out.write(input) != input.size())
            fail("cannot write", vrpath);
    }

    const QString chosen = vr::rootFolder(root);
    if (chosen == root)
        return 0;
    if (input.size() > vr::largestFileRead)
        fail("a file longer than any vrpath.txt was used", chosen);
    if (chosen != firstLine(input))
        fail("root folder is not the first line", chosen);
    // The system would end a path at a NUL and use another folder.
    if (chosen.contains(QChar(0)))
        fail("root folder with a NUL inside", chosen);
    if (chosen.isEmpty() || !QFileInfo(chosen).isDir())
        fail("root folder is no existing folder", chosen);
    return 0;
}
