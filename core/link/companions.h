#pragma once
#include <QString>
#include <QStringList>

namespace vr::link {

// A companion program of the same maker that lies in the editors' program folder.
struct Companion {
    QString name;    // "セイカル": the name its missing message gives
    QString program; // file name without the platform's program suffix
    QStringList arguments;
    QString windowTitle; // empty: the editors never bring it to the front nor send it a key
    QString remoteKey;   // sent once it has been started: take up the exchange file
    QString missingLine2;
};

const Companion& addressBook();      // ナモリス
const Companion& deliveryNotes();    // セイカル
const Companion& postalCodeSearch(); // ジッパロ

// The title of every message about a companion.
QString companionMessageTitle();

// Three lines joined by CR LF: the companion is not installed, where to get it, install it?
QString companionMissingMessage(const Companion& companion, int versionMajor);

// The program file in the program folder: always this absolute path, never a search of PATH.
QString companionProgramPath(const QString& programFolder, const Companion& companion);

} // namespace vr::link
