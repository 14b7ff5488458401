#include "sandbox.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <stdexcept>

namespace vr::launcher::testing {

namespace {

// Any existing file at to is removed first, because QFile::copy does not overwrite. The copy gets
// owner read, write and run rights, and a failure throws, which ends the test.
void copyProgram(const QString& from, const QString& to) {
    QFile::remove(to);
    if (!QFile::copy(from, to) ||
        !QFile::setPermissions(to, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                       QFileDevice::ExeOwner))
        throw std::runtime_error("cannot copy " + from.toStdString() + " to " + to.toStdString());
}

} // namespace

Sandbox::Sandbox() {
    if (!dir_.isValid())
        throw std::runtime_error("no temporary folder");
    root_ = QFileInfo(dir_.path()).canonicalFilePath();
    // The per-user folder is not made here: writeProgramList makes it on demand, and some tests
    // check whether the launcher makes it.
    for (const QString& folder :
         {programFolder(), outsideFolder(), homeFolder(), configFolder(), recordsFolder()})
        QDir().mkpath(folder);
}

void Sandbox::addStandIn(const QString& name) const {
    addStandInAt(programFolder() + QLatin1Char('/') + name);
}

void Sandbox::addStandInAt(const QString& path) const {
    copyProgram(QStringLiteral(VR_STANDIN), path);
}

QString Sandbox::addLauncher() const {
    const QString path = programFolder() + QStringLiteral("/vrparcel");
    copyProgram(QStringLiteral(VR_LAUNCHER), path);
    return path;
}

void Sandbox::writeProgramList(const QByteArray& bytes) const {
    QDir().mkpath(perUserFolder());
    QFile file(programListFile());
    // WriteOnly truncates an existing file, and a short write counts as a failure.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write the program list");
}

// nullopt when the file cannot be opened, which lets tests tell a missing list from an empty one.
std::optional<QByteArray> Sandbox::programListBytes() const {
    QFile file(programListFile());
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

QList<StartRecord> Sandbox::startRecords() const {
    QList<StartRecord> records;
    const QDir folder(recordsFolder());
    for (const QString& name : folder.entryList(QDir::Files)) {
        QFile file(folder.filePath(name));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
        lines.removeLast(); // after the last line end
        StartRecord record;
        record.program = lines.value(0);
        record.workingFolder = lines.value(1);
        record.arguments = lines.mid(2);
        records << record;
    }
    // Sorted by program path, so comparisons with expected lists do not depend on start order or
    // listing order.
    std::sort(records.begin(), records.end(),
              [](const StartRecord& a, const StartRecord& b) { return a.program < b.program; });
    return records;
}

} // namespace vr::launcher::testing
