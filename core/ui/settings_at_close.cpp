/*
 * Writes the window's waybill and settings at the close without silently overwriting what another
 * window wrote meanwhile. noteStart records the file's state; store compares the current state
 * with it and asks before writing over a change. A failed write is reported with its reason.
 */
#include "core/ui/settings_at_close.h"

#include "core/ui/editor_context.h"

#include <QDir>

namespace vr {

QString settingsChangedQuestion(const QString& settingsFile) {
    return QStringLiteral(
               "設定ファイル %1 は、このウィンドウを開いた後に別のウィンドウで書き換えられ"
               "ています。\r\nこのウィンドウの伝票と設定で上書きしますか？\r\n"
               "（いいえ：このウィンドウの伝票と設定は保存しません）")
        .arg(QDir::toNativeSeparators(settingsFile));
}

QString settingsNotStoredMessage(const QString& settingsFile, const QString& reason) {
    return QStringLiteral("設定ファイル %1 を保存できませんでした。\r\n理由：%2\r\n"
                          "このウィンドウの伝票と設定は、次の起動時には戻りません。")
        .arg(QDir::toNativeSeparators(settingsFile), reason);
}

SettingsAtClose::SettingsAtClose(const EditorContext& context, const SettingsLayout& layout)
    : context_(context), layout_(layout), settingsFile_(context.folders.settingsFile) {}

void SettingsAtClose::noteStart() {
    atStart_ = settingsFileState(settingsFile_);
}

bool SettingsAtClose::store() {
    // Either waybill is lost by the answer; a careless Enter keeps the one already on disk. A file
    // removed meanwhile holds nothing to lose.
    const SettingsFileState now = settingsFileState(settingsFile_);
    // The question defaults to No, so only an explicit Yes writes. A missing file, or an unchanged
    // state, is written without asking.
    if (now.result != FileReadResult::Missing && now != atStart_ &&
        context_.ask(settingsChangedQuestion(settingsFile_), Dialogs::Buttons::YesNoDefaultNo) !=
            Dialogs::Answer::Yes)
        return false;
    QString reason;
    if (storeAtClose(context_.model, layout_, settingsFile_, &reason)) {
        // Noting the state after this write makes a later store from the same window compare
        // against its own write instead of asking again.
        atStart_ = settingsFileState(settingsFile_);
        return true;
    }
    context_.warn(settingsNotStoredMessage(settingsFile_, reason));
    return false;
}

} // namespace vr
