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

// Two lines joined by CR LF: the companion is there but could not be started, and its path as
// the system writes it.
QString companionNotStartedMessage(const Companion& companion, const QString& programPath);

// Removes what killed writes of the exchange files (add5r.sys, fromYP.sys, add5.sys) left in the
// per-user folder; run at start, before anything is handed over.
void removeExchangeLeftovers(const QString& perUserFolder);

// The program file in the program folder: always this absolute path, never a search of PATH.
QString companionProgramPath(const QString& programFolder, const Companion& companion);

} // namespace vr::link
