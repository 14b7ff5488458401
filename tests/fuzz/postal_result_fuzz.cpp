// Any bytes as ynoC.sys: the reader must never crash; both fields are pieces of the decoded text;
// a field read without quotes holds no comma and no line end; and the two fields written back in
// quotes on one line read back the same.
#include "core/files/postal_result.h"
#include "core/text/codepage.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

// Prints the reason and the offending text, then aborts, so the fuzzer keeps the input as a crash.
[[noreturn]] void fail(const char* what, const QString& text = QString()) {
    std::fprintf(stderr, "ynoC.sys: %s: %s\n", what, text.toUtf8().constData());
    std::abort();
}

// Makes one temporary folder on the first call and keeps it for the whole run. It prefers /dev/shm
// when that exists and falls back to the default temporary location if the folder cannot be made
// there. If neither works, the run aborts. The static unique_ptr keeps the QTemporaryDir alive, so
// the folder lasts until the process exits.
const QString& folder() {
    static const std::unique_ptr<QTemporaryDir> dir = [] {
        const QString shm = QStringLiteral("/dev/shm");
        auto made = QDir(shm).exists()
                        ? std::make_unique<QTemporaryDir>(shm + QStringLiteral("/ynoc-XXXXXX"))
                        : std::make_unique<QTemporaryDir>();
        if (!made->isValid())
            made = std::make_unique<QTemporaryDir>();
        if (!made->isValid())
            fail("no temporary folder");
        return made;
    }();
    static const QString path = dir->path();
    return path;
}

// True only when the field holds no comma, CR or LF and appears somewhere in the decoded text.
bool plainField(const QString& text, const QString& field) {
    return !field.contains(QLatin1Char(',')) && !field.contains(QLatin1Char('\r')) &&
           !field.contains(QLatin1Char('\n')) && text.contains(field);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray input(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    // Every input overwrites the same ynoC.sys; Truncate stops a shorter input from keeping the
    // tail of the one before.
    QFile file(folder() + QStringLiteral("/ynoC.sys"));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(input) != input.size())
        fail("cannot write the input");
    file.close();

    // The file was just written as a regular file, so an empty result means the reader failed on
    // it.
    const auto read = vr::readPostalResult(folder());
    if (!read)
        fail("a regular file was not read");
    // The same bytes are decoded as CP932, so both fields can be checked as substrings of the
    // text.
    const QString text = vr::text::fromCp932(input);
    if (!text.contains(read->postalCode) || !text.contains(read->address))
        fail("a field that is not in the file",
             read->postalCode + QLatin1Char('|') + read->address);
    // Inputs starting with a quote, space or tab are exempt; any other start is held to the
    // unquoted rule for the postal code.
    if (!text.startsWith(QLatin1Char('"')) && !text.startsWith(QLatin1Char(' ')) &&
        !text.startsWith(QLatin1Char('\t')) && !plainField(text, read->postalCode))
        fail("an unquoted postal code ran past its delimiter", read->postalCode);

    // The line below adds no escaping, so a quote inside a field would end that field early; such
    // fields are not round-tripped.
    if (!read->postalCode.contains(QLatin1Char('"')) && !read->address.contains(QLatin1Char('"'))) {
        const QString quoted = QLatin1Char('"') + read->postalCode + QStringLiteral("\",\"") +
                               read->address + QStringLiteral("\"\r\n");
        const vr::PostalResult again = vr::parsePostalResult(quoted);
        if (again.postalCode != read->postalCode || again.address != read->address)
            fail("the fields written in quotes read back otherwise", quoted);
    }
    return 0;
}
