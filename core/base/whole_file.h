#pragma once
#include <QByteArray>
#include <QString>

namespace vr {

// No file the suite reads is anywhere near this size: a settings file or a saved waybill is a few
// kilobytes, newoldcp.sys and vrpath.txt a few lines. A longer file is damaged, or is no file of
// ours at all (a link to /dev/zero), and is not read.
inline constexpr qint64 largestFileRead = qint64{4} * 1024 * 1024;

enum class FileReadResult {
    Read,       // the bytes are the whole file
    Missing,    // nothing at the path (a link that points nowhere included)
    NotRegular, // a folder, a pipe, a device or a socket: never opened for reading
    Unreadable, // the file exists but cannot be opened (no permission)
    TooLarge,   // longer than the reader's limit: treated as damaged
};

struct FileRead {
    FileReadResult result = FileReadResult::Missing;
    QByteArray bytes; // empty unless Read
};

// Reads a regular file whole, following a link to it. The open never waits (a pipe with nobody
// writing to it is refused at once, not waited on), and no more than `limit` bytes are ever held.
FileRead readWholeFile(const QString& path, qint64 limit = largestFileRead);

// Writes the file whole to a temporary file beside it and renames that over the old one, so a
// crash or a full disk leaves the previous file as it was. A symbolic link at the path is replaced
// by the new file; what it points to is never written. A folder or another special file at the
// path is left alone and the write fails. A new file is readable by its owner only; a file that is
// replaced keeps its permissions, and its owner can always read and write it again. False when
// anything failed; no temporary file is then left behind, and errno says why (EISDIR or EINVAL
// for a folder or a special file at the path).
[[nodiscard]] bool writeWholeFile(const QString& path, const QByteArray& bytes);

// Renames `from` to `to`, replacing whatever file or link is at `to`; a link at `from` is moved
// as a link. False when the rename failed; both are then as they were.
[[nodiscard]] bool replaceByRename(const QString& from, const QString& to);

// Renames `from` to `to` only when nothing (no file, no link, not even one pointing nowhere) is at
// `to`; what is there is never replaced, also when it appears at the same moment. False when the
// rename failed; errno is EEXIST when `to` was taken.
[[nodiscard]] bool renameWithoutReplacing(const QString& from, const QString& to);

// The temporary file of a write killed before its rename: the file's name followed by ".＊" and
// six letters or digits. The full-width asterisk is one of the characters the name cleaning
// removes, so no saved waybill's name ever looks like this.
bool isWriteLeftover(const QString& fileName);

// Removes what killed writes left in the folder: every leftover there when `ownFile` is empty,
// otherwise only the leftovers of that file name. Never touches anything else.
void removeWriteLeftovers(const QString& folder, const QString& ownFile = QString());

} // namespace vr
