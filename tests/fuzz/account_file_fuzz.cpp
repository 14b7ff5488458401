// Any bytes as the shared yuuKouza.ini: reading never crashes and no entry holds a CR; every
// entry splits into four parts that join back to it when it has at least three signs; saving an
// account keeps every entry the other program wrote and adds one; deleting it again gives the
// entries read before.
#include "core/files/account_file.h"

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

// Aborting makes the fuzzer report a crash and keep the input that caused it.
[[noreturn]] void fail(const char* what, const QString& text = QString()) {
    std::fprintf(stderr, "yuuKouza.ini: %s: %s\n", what, text.toUtf8().constData());
    std::abort();
}

// The folder is made once per process on the first call and kept until exit. It prefers /dev/shm
// and falls back to the default temporary location when that is missing or the folder cannot be
// made there. The shared and user subfolders are created inside it.
const QString& folder() {
    static const std::unique_ptr<QTemporaryDir> dir = [] {
        const QString shm = QStringLiteral("/dev/shm");
        auto made = QDir(shm).exists()
                        ? std::make_unique<QTemporaryDir>(shm + QStringLiteral("/kouza-XXXXXX"))
                        : std::make_unique<QTemporaryDir>();
        if (!made->isValid())
            made = std::make_unique<QTemporaryDir>();
        if (!made->isValid())
            fail("no temporary folder");
        QDir(made->path()).mkpath(QStringLiteral("shared"));
        QDir(made->path()).mkpath(QStringLiteral("user"));
        return made;
    }();
    static const QString path = dir->path();
    return path;
}

// The separator between the parts of an entry, used both to build the account saved below and to
// check the joins.
const QString sign(QChar(0x2010));

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray input(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QString shared = folder() + QStringLiteral("/shared");
    const QString user = folder() + QStringLiteral("/user");
    const QString path = shared + QStringLiteral("/yuuKouza.ini");
    QFile file(path);
    // Truncating keeps nothing of the previous input in the file.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(input) != input.size())
        fail("cannot write the input");
    file.close();

    const QStringList entries = vr::readAccounts(path);
    for (const QString& entry : entries) {
        if (entry.contains(QLatin1Char('\r')))
            fail("CR inside an entry", entry);
        const QStringList parts = vr::accountParts(entry);
        if (parts.size() != 4)
            fail("not four parts", entry);
        // An entry with fewer than three separators only has to give four parts; it is not
        // required to join back.
        if (entry.count(sign) >= 3 && parts.join(sign) != entry)
            fail("parts do not join back", entry);
    }

    const QString mine = QStringLiteral("00120") + sign + QStringLiteral("1") + sign +
                         QStringLiteral("123456") + sign + QStringLiteral("ヤマダ");
    const vr::AccountChange saved = vr::saveAccount(shared, mine);
    if (!saved.written)
        fail("saving failed");
    const QStringList afterSave = vr::readAccounts(path);
    // Saving adds an entry only when it is new: a file of two entries without mine must read back
    // as three, and one that already holds mine must stay at two.
    const qsizetype expected = entries.size() + (entries.contains(mine) ? 0 : 1);
    if (afterSave.size() != expected || afterSave != saved.entries || !afterSave.contains(mine))
        fail("saving lost or added an entry");

    const vr::AccountChange deleted = vr::deleteAccount(shared, user, mine);
    if (!deleted.written || deleted.entries.size() != afterSave.size() - 1)
        fail("deleting did not remove exactly one entry");
    // The list returned by the delete has to be what the file now holds.
    if (vr::readAccounts(path) != deleted.entries)
        fail("the file is not the list after deleting");
    return 0;
}
