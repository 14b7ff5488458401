#pragma once
#include <QString>

namespace vr {

// Why a file could not be written, in the user's words, from the system's error number (errno):
// "ディスクの空きがありません", "読み取り専用の場所です", ... An error without words of its own is
// named by its number.
QString writeFailureReason(int error);

} // namespace vr
