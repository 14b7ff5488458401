#pragma once
#include "companions/names/book/book_folders.h"

#include <QStringList>
#include <QTextStream>

#include <optional>

namespace vr::names {

// The address book for scripts, without a window:
//   vrnames --import FILE.csv --group N [--encoding utf-8|cp932] [--map COLUMN=FIELD,...]
//   vrnames --export N FILE.csv
// Exit 0 done, 1 rows refused (listed on err with their line and reason; the others imported),
// 2 usage or file error. nullopt when the arguments ask for the window.
std::optional<int> runCommandLine(const QStringList& arguments, const BookFolders& folders,
                                  QTextStream& out, QTextStream& err);

} // namespace vr::names
