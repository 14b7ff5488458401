/*
 * Works out what is wrong with typed or stored text: amounts that cannot be read, and characters
 * code page 932 cannot hold. fieldMarks judges one field's text as it is typed, while storedTexts,
 * unstorableMessage and tellUnstorable gather a file's texts and warn once about all of their
 * characters.
 */
#include "core/ui/field_marks.h"

#include "core/model/waybill_model.h"
#include "core/text/codepage.h"
#include "core/text/numbers.h"
#include "core/ui/editor_context.h"

namespace vr {

namespace {

// A screenful of characters at most; a pasted page of them is counted, not listed.
constexpr qsizetype listedCharacters = 20;

// Works on code points rather than UTF-16 units, so a character outside the basic plane stays
// whole. For example, 25 characters show the first 20 with spaces between them and then " ほか 5
// 文字".
QString listed(const QString& characters) {
    const QList<uint> all = characters.toUcs4();
    QStringList shown;
    for (qsizetype i = 0; i < all.size() && i < listedCharacters; ++i) {
        const char32_t character = all[i];
        shown << QString::fromUcs4(&character, 1);
    }
    QString text = shown.join(u' ');
    if (all.size() > listedCharacters)
        text += QStringLiteral(" ほか %1 文字").arg(all.size() - listedCharacters);
    return text;
}

// Each character is kept once, in the order it is first met, so a character repeated across
// several fields is listed only once.
QString distinctUnstorable(const QStringList& texts) {
    QString found;
    for (const QString& text : texts) {
        const QString here = text::charactersNotInCp932(text);
        for (const char32_t character : here.toUcs4()) {
            const QString one = QString::fromUcs4(&character, 1);
            if (!found.contains(one))
                found += one;
        }
    }
    return found;
}

} // namespace

FieldMarks fieldMarks(const FieldSpec& field, const QString& text) {
    FieldMarks marks;
    QStringList why;
    if (field.content == FieldContent::Amount &&
        text::readAmount(text).state == text::TypedAmount::State::NotANumber) {
        marks.wrongValue = true;
        why << QStringLiteral(
            "金額として読めません。数字で入力してください（「¥」「円」「,」と空白は"
            "読み飛ばします）。このままでは印刷されません。");
    }
    marks.unstorable = text::charactersNotInCp932(text);
    if (!marks.unstorable.isEmpty()) {
        why << QStringLiteral("ファイルに保存できない文字があります（「?」として保存されます）：%1")
                   .arg(listed(marks.unstorable));
    }
    // One reason per line; with nothing found, the empty list joins to the empty tooltip that
    // FieldMarks promises.
    marks.toolTip = why.join(u'\n');
    return marks;
}

QStringList storedTexts(const WaybillModel& model) {
    QStringList texts;
    for (int i = 0; i < model.kind().fields.size(); ++i)
        texts << model.field(i);
    // The printer name is stored as text as well, so it is checked with the fields.
    texts << model.setting(Setting::Printer);
    return texts;
}

QString unstorableMessage(const QString& what, const QStringList& texts) {
    const QString found = distinctUnstorable(texts);
    if (found.isEmpty())
        return {};
    return QStringLiteral("%1に保存できない文字がありました。\r\n"
                          "次の文字は「?」として保存されています：\r\n%2")
        .arg(what, listed(found));
}

void tellUnstorable(const EditorContext& context, const QString& what, const QStringList& texts) {
    const QString message = unstorableMessage(what, texts);
    if (!message.isEmpty())
        context.warn(message);
}

} // namespace vr
