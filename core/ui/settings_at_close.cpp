#include "core/ui/settings_at_close.h"

#include "platform/widgets/dialogs.h"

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

SettingsAtClose::SettingsAtClose(const WaybillModel& model, const SettingsLayout& layout,
                                 QString settingsFile, Dialogs& dialogs, QString caption)
    : model_(model), layout_(layout), settingsFile_(std::move(settingsFile)), dialogs_(dialogs),
      caption_(std::move(caption)) {}

void SettingsAtClose::noteStart() {
    atStart_ = settingsFileState(settingsFile_);
}

bool SettingsAtClose::store() {
    // Either waybill is lost by the answer; a careless Enter keeps the one already on disk. A file
    // removed meanwhile holds nothing to lose.
    const SettingsFileState now = settingsFileState(settingsFile_);
    if (now.result != FileReadResult::Missing && now != atStart_ &&
        dialogs_.message(caption_, settingsChangedQuestion(settingsFile_), Dialogs::Icon::Question,
                         Dialogs::Buttons::YesNoDefaultNo) != Dialogs::Answer::Yes)
        return false;
    QString reason;
    if (storeAtClose(model_, layout_, settingsFile_, &reason)) {
        atStart_ = settingsFileState(settingsFile_);
        return true;
    }
    dialogs_.message(caption_, settingsNotStoredMessage(settingsFile_, reason),
                     Dialogs::Icon::Warning, Dialogs::Buttons::Ok);
    return false;
}

} // namespace vr
