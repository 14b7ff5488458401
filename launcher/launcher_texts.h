#pragma once
#include <QString>

// What the launcher shows and opens, word for word.
namespace vr::launcher::texts {

inline QString caption() {
    return QStringLiteral("ハコリオ[Vorelleアプリ]");
}
inline QString title() {
    return QStringLiteral("●ゆうパック送り状　印刷");
}
inline QString prompt() {
    return QStringLiteral("印刷する用紙を選んで下さい");
}
inline QString oldFormatMark() {
    return QStringLiteral("*旧書式");
}
inline QString webPageTip() {
    return QStringLiteral("Vorelleホームページへアクセスします");
}
inline QString manualTip() {
    return QStringLiteral("説明書");
}

inline QString noOldFormat() {
    return QStringLiteral("この用紙の旧書式のアプリケーションへ切り替えできません");
}
inline QString switchedToOld() {
    return QStringLiteral("旧書式に変更しました");
}
inline QString switchedToNew() {
    return QStringLiteral("新書式に変更しました");
}

// The launcher cannot go on after these; the path says which file it could not use.
inline QString cannotStart(const QString& path) {
    return QStringLiteral("プログラムを起動できません。\n%1").arg(path);
}
inline QString cannotWriteList(const QString& path) {
    return QStringLiteral("用紙の設定を保存できません。\n%1").arg(path);
}

} // namespace vr::launcher::texts
