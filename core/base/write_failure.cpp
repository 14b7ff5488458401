/*
 * Turns a system error number into a short Japanese reason a user can act on, and names any other
 * error by its number.
 */
#include "core/base/write_failure.h"

#include <cerrno>

namespace vr {

QString writeFailureReason(int error) {
    // The system's own texts are English; these are the failures a user can do something about.
    switch (error) {
    case ENOSPC:
        return QStringLiteral("ディスクの空きがありません");
#ifdef EDQUOT
    case EDQUOT:
        return QStringLiteral("使える容量の上限に達しています");
#endif
    case EFBIG:
        return QStringLiteral("ファイルの大きさの上限を超えます");
    case EROFS:
        return QStringLiteral("読み取り専用の場所です");
    case EACCES:
    case EPERM:
        return QStringLiteral("書き込む権限がありません");
    case ENOENT:
    case ENOTDIR:
        return QStringLiteral("フォルダがありません");
    case EISDIR:
        return QStringLiteral("同じ名前のフォルダがあります");
    // writeWholeFile sets EINVAL when something at the path is neither a folder, a regular file
    // nor a link.
    case EINVAL:
        return QStringLiteral("同じ名前のファイルでないものがあります");
    case EIO:
        return QStringLiteral("ディスクの読み書きに失敗しました");
    case ENAMETOOLONG:
        return QStringLiteral("名前が長すぎます");
    // renameWithoutReplacing leaves EEXIST when the target name was already taken.
    case EEXIST:
        return QStringLiteral("同じ名前のファイルがあります");
    default:
        return QStringLiteral("書き込みに失敗しました（エラー番号 %1）").arg(error);
    }
}

} // namespace vr
