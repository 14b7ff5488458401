#pragma once
#include <QString>
#include <QStringList>

#include <optional>

namespace vr {

// The list of transfer accounts shared with the maker's transfer program: yuuKouza.ini, one entry
// per line in code page 932 with CR LF, symbol‐check digit‐number‐holder joined by U+2010.
// The other program writes the same file at any time, so every change here reads it again,
// applies the one change and writes it whole: nothing it added in between is lost.

QString accountFileName();
// The shared account folder under the root folder; the address book makes it, never the editor.
QString sharedAccountFolder(const QString& rootFolder);

// The four field texts as one entry.
QString accountEntry(const QStringList& parts);
// The four parts of an entry. The holder is the rest of the entry after the third "‐", so a
// holder that contains the sign keeps it; missing parts are empty.
QStringList accountParts(const QString& entry);

// Every line of the file, in file order; none when it is missing or cannot be read.
QStringList readAccounts(const QString& path);
// The shared file is there but cannot be read (no permission, far too long): it is never
// written over.
bool accountFileUnreadable(const QString& sharedFolder);

// Copies the per-user file into the shared folder when the shared folder holds none; the
// per-user file stays. False only when a copy was due and could not be written.
bool seedSharedAccounts(const QString& sharedFolder, const QString& perUserFolder);

// The list after the change, or nothing when the file could not be written.
struct AccountChange {
    bool written = false;
    QStringList entries;
    bool unreadable = false; // the file is there but cannot be read: it was left as it was
};

// Adds the entry at the end unless the file already holds it.
AccountChange saveAccount(const QString& sharedFolder, const QString& entry);
// Removes the last entry equal to it. When that empties the list the file goes, unless a
// per-user copy would then seed it again at the next click: the file then stays, empty.
AccountChange deleteAccount(const QString& sharedFolder, const QString& perUserFolder,
                            const QString& entry);

} // namespace vr
