/*
 * Runs the toolbar's text export as a fixed sequence: rewrite the recipient name's commas in the
 * model, ask for the tracking number, check the desktop path, ask before writing, write the whole
 * file, then hand it to the shell. Each failure before the write finishes shows a warning with the
 * native path and stops there. Only a failed open comes after the file exists, so it is shown as
 * information.
 */
#include "core/ui/text_export_command.h"

#include "core/files/cp932_lines.h"
#include "core/files/text_export.h"
#include "core/model/waybill_model.h"
#include "core/base/maker.h"
#include "core/base/whole_file.h"
#include "platform/widgets/dialogs.h"
#include "platform/widgets/shell.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace vr {

namespace {

const QString trackingPrompt = QStringLiteral("お問い合わせ小包番号を入力して下さい");

// Each path problem gets its own message with the native path on a second line; None, which is
// passed after a failed write, falls through to the general failure text.
QString problemText(ExportPathProblem problem, const QString& path) {
    const QString shown = QDir::toNativeSeparators(path);
    switch (problem) {
    case ExportPathProblem::NoDesktop:
        return QStringLiteral("デスクトップのフォルダが見つからないため出力できません\r\n") + shown;
    case ExportPathProblem::NameTooLong:
        return QStringLiteral("ファイル名が長すぎるため出力できません\r\n") + shown;
    case ExportPathProblem::OutsideDesktop:
        return QStringLiteral("このファイル名では出力できません\r\n") + shown;
    case ExportPathProblem::None:
        break;
    }
    return QStringLiteral("ファイルを出力できませんでした\r\n") + shown;
}

} // namespace

QString textExportTitle() {
    return QStringLiteral("テキスト出力");
}

void exportText(WaybillModel& model, Dialogs& dialogs, Shell& shell, const QString& desktop) {
    const int nameField = model.kind().roles.recipient.name;
    // The file name comes from the recipient as it was typed, before the comma rewrite below
    // changes the field.
    const QString fileNameOfRecipient = exportNameForFile(model.field(nameField));
    // The recipient field itself keeps half-width commas, also when the export goes no further.
    QString name = model.field(nameField);
    if (name.contains(QChar(0xFF0C))) {
        name.replace(QChar(0xFF0C), QLatin1Char(','));
        model.setField(nameField, name);
    }

    // A cancelled prompt and an empty answer both end up as noTrackingNumber, so the export goes
    // on either way.
    QString tracking =
        dialogs.input(model.kind().caption, trackingPrompt, QString()).value_or(QString());
    if (tracking.isEmpty())
        tracking = noTrackingNumber;

    const QString fileName = exportFileName(model, tracking, fileNameOfRecipient);
    const QString path = QDir(desktop).filePath(fileName);
    // The path is checked before the question, so the user is never asked about a file that cannot
    // be written.
    const ExportPathProblem problem = checkExportPath(desktop, fileName);
    if (problem != ExportPathProblem::None) {
        dialogs.message(textExportTitle(), problemText(problem, path), Dialogs::Icon::Warning,
                        Dialogs::Buttons::Ok);
        return;
    }
    // A symlink whose target is missing makes exists() false but still holds the name, so it
    // counts as existing for the overwrite question.
    const bool exists = QFileInfo::exists(path) || QFileInfo(path).isSymLink();
    if (dialogs.message(textExportTitle(), exportQuestion(fileName, exists), Dialogs::Icon::None,
                        Dialogs::Buttons::YesNo) != Dialogs::Answer::Yes)
        return;
    const QByteArray bytes = cp932Lines(exportLines(model, tracking, parcelTrackingPage()));
    if (!writeWholeFile(path, bytes)) {
        dialogs.message(textExportTitle(), problemText(ExportPathProblem::None, path),
                        Dialogs::Icon::Warning, Dialogs::Buttons::Ok);
        return;
    }
    // The file is already on disk here, so a failed open tells where it lies instead of warning.
    if (!shell.openUrl(QUrl::fromLocalFile(path)))
        dialogs.message(textExportTitle(), writtenButNotOpened(path), Dialogs::Icon::Information,
                        Dialogs::Buttons::Ok);
}

QString writtenButNotOpened(const QString& path) {
    return QStringLiteral("テキストファイルを出力しましたが、開くプログラムが見つかりません。\r\n"
                          "次のファイルを開いて下さい。\r\n") +
           QDir::toNativeSeparators(path);
}

} // namespace vr
