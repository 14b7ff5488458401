/*
 * Holds the fixed descriptions of the three companion programs, each built once as a
 * function-local static and returned by reference, with the texts of the messages about them. It
 * gives the absolute path each program is started from. It also clears, by file name, what
 * interrupted writes left of the exchange files, before anything is handed over.
 */
#include "core/link/companions.h"

#include "core/link/address_book.h"
#include "core/link/delivery_note.h"
#include "core/base/whole_file.h"

namespace vr::link {

namespace {

#ifdef Q_OS_WIN
// Windows program files carry ".exe"; elsewhere the suffix is empty and the bare name is the
// program file.
const QString programSuffix = QStringLiteral(".exe");
#else
const QString programSuffix;
#endif

// The second line of the missing message shared by the invoice and postal-code companions; the
// address book has its own.
const QString sharedLine2 = QStringLiteral("Vorelleホームページからダウンロードしていただけます");

} // namespace

const Companion& addressBook() {
    static const Companion def{
        .name = QStringLiteral("ナモリス"),
        .program = QStringLiteral("vrnames"),
        .arguments = {QStringLiteral("napp5")},
        .windowTitle = QStringLiteral("ナモリス[Vorelleアプリ]"),
        .remoteKey = QStringLiteral("123_1"),
        .missingLine2 =
            QStringLiteral("ナモリスはVorelleホームページからダウンロードしていただけます"),
    };
    return def;
}

const Companion& deliveryNotes() {
    static const Companion def{
        .name = QStringLiteral("セイカル"),
        .program = QStringLiteral("vrinvoice"),
        .arguments = {QStringLiteral("YuuPac")},
        .windowTitle = QStringLiteral("セイカル[Vorelleアプリ]"),
        .remoteKey = QStringLiteral("122_1"),
        .missingLine2 = sharedLine2,
    };
    return def;
}

const Companion& postalCodeSearch() {
    // Its arguments are the caller's caption and the postal code, given at each start.
    static const Companion def{
        .name = QStringLiteral("ジッパロ"),
        .program = QStringLiteral("vrzip"),
        .missingLine2 = sharedLine2,
    };
    return def;
}

QString companionMessageTitle() {
    return QStringLiteral("[Vorelleアプリ]");
}

QString companionMissingMessage(const Companion& companion, int versionMajor) {
    // With versionMajor 5 the first line reads "<name> Ver5 がインストールされていません".
    return companion.name + QStringLiteral(" Ver") + QString::number(versionMajor) +
           QStringLiteral(" がインストールされていません\r\n") + companion.missingLine2 +
           QStringLiteral("\r\nインストールしますか？");
}

QString companionNotStartedMessage(const Companion& companion, const QString& programPath) {
    return companion.name + QStringLiteral(" を起動できませんでした\r\n") + programPath;
}

void removeExchangeLeftovers(const QString& perUserFolder) {
    for (const QString& name : {sendFileName(), deliveryNoteFileName(), handOverFileName()})
        removeWriteLeftovers(perUserFolder, name);
}

QString companionProgramPath(const QString& programFolder, const Companion& companion) {
    QString folder = programFolder;
    // A slash is added only when missing, so "/opt/vr" and "/opt/vr/" both give "/opt/vr/vrzip"
    // for the postal-code search outside Windows.
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder + companion.program + programSuffix;
}

} // namespace vr::link
