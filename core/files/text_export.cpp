/*
 * Builds the plain-text notice a user writes to the desktop and the checks around writing it.
 * exportNameForFile prepares the recipient's name, and exportFileName joins it with the acceptance
 * date and tracking number. checkExportPath tests that name against the desktop folder, and
 * exportQuestion phrases the confirmation. exportLines gives the notice's content: date, recipient
 * block, tracking block, delivery wish and closing lines.
 */
#include "core/files/text_export.h"

#include "core/model/waybill_model.h"
#include "core/text/width.h"

#include <QDir>
#include <QFileInfo>

namespace vr {

namespace {

// The double quote and \/:,;*?<>| cannot stand in a file name on the companions' desktop.
const QString forbiddenInName = QStringLiteral("\"\\/:,;*?<>|");

// Forty hyphens framing the tracking and delivery block.
const QString rule = QString(40, QLatin1Char('-'));

// Folder separators and NUL have no place in one part of a file name; their full-width forms
// (and the visible stand-in for NUL) keep what was typed readable.
QString onePart(QString part) {
    part.replace(QLatin1Char('/'), QChar(0xFF0F));
    part.replace(QLatin1Char('\\'), QChar(0xFF3C));
    // NUL becomes a visible symbol, so the part cannot end the name early.
    part.replace(QChar(0), QChar(0x2400));
    return part;
}

// An index outside the model's fields, such as a role the kind lacks, gives an empty string, and
// the notice shows a blank there.
QString fieldOr(const WaybillModel& model, int index) {
    return index >= 0 && index < model.fieldCount() ? model.field(index) : QString();
}

// Longest file name most Linux file systems hold, in bytes of its UTF-8 form.
constexpr qsizetype longestNameBytes = 255;

} // namespace

QString exportNameForFile(const QString& recipientName) {
    // An empty recipient becomes "-" so the name part is never empty.
    QString name = recipientName.isEmpty() ? QStringLiteral("-") : recipientName;
    // One forbidden character is enough to pass the whole name through toFullWidth; the loop stops
    // at the first hit.
    for (QChar c : forbiddenInName) {
        if (name.contains(c)) {
            name = text::toFullWidth(name);
            break;
        }
    }
    // Any backslash still left after that step becomes the full-width yen sign.
    if (name.contains(QLatin1Char('\\')))
        name.replace(QLatin1Char('\\'), QChar(0xFFE5)); // ￥
    // The comma is among the forbidden characters, so after widening it appears full-width; it is
    // written as the ideographic comma instead.
    name.replace(QChar(0xFF0C), QChar(0x3001));         // ，→ 、
    return name;
}

QString exportFileName(const WaybillModel& model, const QString& trackingNumber,
                       const QString& recipientForFile) {
    const FieldRoles& roles = model.kind().roles;
    const QString date = onePart(fieldOr(model, roles.acceptanceDate.year)) +
                         onePart(fieldOr(model, roles.acceptanceDate.month)) +
                         onePart(fieldOr(model, roles.acceptanceDate.day));
    // The no-number marker is used as it stands. A typed number is narrowed first and made safe
    // after, so a full-width slash that narrows to "/" is replaced again.
    const QString tracking = trackingNumber == noTrackingNumber
                                 ? trackingNumber
                                 : onePart(text::toHalfWidth(trackingNumber));
    const QString name = onePart(recipientForFile);
    return date + QLatin1Char(' ') + tracking + QLatin1Char(' ') + name + QStringLiteral(".txt");
}

QStringList exportLines(const WaybillModel& model, const QString& trackingNumber,
                        const QString& trackingPage) {
    const EditorKind& kind = model.kind();
    const FieldRoles& roles = kind.roles;
    auto f = [&](int index) { return fieldOr(model, index); };

    QStringList lines;
    lines << f(roles.acceptanceDate.year) + QStringLiteral("年 ") + f(roles.acceptanceDate.month) +
                 QStringLiteral("月 ") + f(roles.acceptanceDate.day) + QStringLiteral("日");
    lines << QString();
    QString postal = QStringLiteral("〒") + f(roles.recipient.postalCode);
    // A postal code typed with its own mark would double it. For example, "〒123-4567" would give
    // "〒〒123-4567", which collapses back to one mark.
    postal.replace(QStringLiteral("〒〒"), QStringLiteral("〒"));
    lines << postal;
    for (int line : roles.recipient.addressLines)
        lines << f(line);
    lines << f(roles.recipient.name) + QStringLiteral(" 様");
    lines << f(roles.recipient.phone);
    lines << QString() << rule;
    // The tracking lines appear only when a number was given.
    if (trackingNumber != noTrackingNumber) {
        lines << QStringLiteral("お問い合わせ小包番号：") + trackingNumber;
        lines << QLatin1Char(' ') + trackingPage;
    }
    lines << QString();
    const QString month = f(roles.deliveryDate.month), day = f(roles.deliveryDate.day);
    // The delivery line needs both month and day; without a valid band selection it ends with an
    // empty band.
    if (!month.isEmpty() && !day.isEmpty()) {
        QString band;
        const int group = roles.timeBandGroup;
        if (group >= 0 && group < kind.optionGroups.size()) {
            const int selected = model.selectedOption(group);
            const QList<ButtonSpec>& buttons = kind.optionGroups[group].buttons;
            // Only the first kind.textExport.timeBands buttons are bands. A selection past them,
            // or below zero, leaves the band empty.
            if (selected >= 0 && selected < kind.textExport.timeBands && selected < buttons.size())
                band = buttons[selected].caption;
        }
        lines << QStringLiteral("配達希望日：") + month + QStringLiteral("月") + day +
                     QStringLiteral("日 ") + band;
    }
    lines << rule << QString();
    // Closing lines whose field is empty are left out.
    for (const LabelledField& closing : kind.textExport.closingLines) {
        const QString value = f(closing.field);
        if (!value.isEmpty())
            lines << closing.label + value;
    }
    return lines;
}

QString exportQuestion(const QString& fileName, bool exists) {
    QString question = QStringLiteral("デスクトップにファイル名を ") + fileName +
                       QStringLiteral(" として出力します");
    // CR LF puts the overwrite question on a second line.
    if (exists)
        question += QStringLiteral("\r\nすでに ") + fileName +
                    QStringLiteral(" は出力されています。上書きしますか？");
    return question;
}

ExportPathProblem checkExportPath(const QString& desktopFolder, const QString& fileName) {
    const QFileInfo desktop(desktopFolder);
    if (desktopFolder.isEmpty() || !desktop.isDir())
        return ExportPathProblem::NoDesktop;
    // The limit is counted in UTF-8 bytes, so a name of 100 kana (3 bytes each, 300 bytes) is too
    // long.
    if (fileName.toUtf8().size() > longestNameBytes)
        return ExportPathProblem::NameTooLong;
    // The cleaned absolute desktop path is compared with the cleaned parent of the target, so any
    // name that resolves outside the folder fails.
    const QString folder = QDir::cleanPath(desktop.absoluteFilePath());
    const QFileInfo target(QDir(folder).filePath(fileName));
    // An empty name, ".", or ".." would name the folder itself or its parent, and "/" or NUL would
    // split or cut the name.
    if (fileName.isEmpty() || fileName == QLatin1String(".") || fileName == QLatin1String("..") ||
        fileName.contains(QLatin1Char('/')) || fileName.contains(QChar(0)) ||
        QDir::cleanPath(target.absolutePath()) != folder)
        return ExportPathProblem::OutsideDesktop;
    return ExportPathProblem::None;
}

} // namespace vr
