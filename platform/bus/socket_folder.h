#pragma once
#include <QString>

namespace vr::bus {

// The private folder that holds the listening sockets of the suite's windows and of the
// companions: "vrparcel" in the user's runtime folder ($XDG_RUNTIME_DIR), else "vrparcel-" and
// the user id in the system's temporary folder. It must be a folder of its own (not a link),
// owned by the user, with mode 0700; it is created so when missing. Empty when there is no such
// folder: nothing then listens and nothing is sent.
QString socketFolder();

// Where that folder is looked for, whether or not it is fit for use.
QString socketFolderPlace();

// Why there is no such folder, in a line for stderr naming the folder; empty when there is one.
// The check is the one socketFolder() makes, so the two never disagree.
QString socketFolderProblem();

// The socket of the window with this exact caption: the first 16 hexadecimal digits of the
// SHA-256 of the caption's UTF-8 bytes, as a file name in the folder.
QString socketName(const QString& caption);
QString socketPath(const QString& folder, const QString& caption);

} // namespace vr::bus
