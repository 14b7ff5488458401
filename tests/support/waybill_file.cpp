/*
 * Reads a test waybill file and applies each line to the model through the same setters the editor
 * uses. Control names such as Text1, TextIchi, TextM or a group name choose which setter runs.
 */
#include "tests/support/waybill_file.h"

#include <QFile>
#include <QRegularExpression>

namespace vr::test {

namespace {

int groupIndex(const QList<GroupSpec>& groups, const QString& name) {
    for (int i = 0; i < groups.size(); ++i) {
        if (groups[i].name == name) {
            return i;
        }
    }
    return -1;
}

bool apply(WaybillModel& model, const QString& name, const QString& value) {
    // Splits a name like "Check1(3)" into "Check1" and 3; a name without parentheses, like
    // "TextM", keeps index -1.
    static const QRegularExpression indexed(QStringLiteral("^(\\w+)\\((\\d+)\\)$"));
    const auto match = indexed.match(name);
    const QString control = match.hasMatch() ? match.captured(1) : name;
    const int index = match.hasMatch() ? match.captured(2).toInt() : -1;
    const EditorKind& kind = model.kind();
    // The order of these tests matters. Fields and check boxes need an index in range, while TextM
    // and option groups need none, so "Option2(1)" falls through to false.
    if (control == QLatin1String("Text1") && index >= 0 && index < model.fieldCount()) {
        model.setField(index, value);
    } else if (control == QLatin1String("TextIchi") && (index == 0 || index == 1)) {
        model.setSetting(index == 0 ? Setting::OffsetDown : Setting::OffsetRight, value);
    } else if (control == QLatin1String("TextM") && index < 0) {
        model.setSetting(Setting::Copies, value);
    } else if (const int option = groupIndex(kind.optionGroups, control);
               option >= 0 && index < 0) {
        model.selectOption(option, value.toInt());
    } else if (const int check = groupIndex(kind.checkGroups, control); check >= 0 && index >= 0) {
        model.setCheck(check, index, value.toInt());
    } else {
        return false;
    }
    return true;
}

} // namespace

QString applyWaybillFile(WaybillModel& model, const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return QStringLiteral("cannot open ") + path;
    }
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    for (const QString& line : lines) {
        if (line.trimmed().isEmpty() || line.startsWith(QLatin1Char('#'))) {
            continue;
        }
        // The separator is exactly " = ", and the value is everything after it, untrimmed.
        const qsizetype equals = line.indexOf(QLatin1String(" = "));
        if (equals < 0 || !apply(model, line.left(equals).trimmed(), line.mid(equals + 3))) {
            // The first line that cannot be applied is returned; an empty string means every line
            // was applied.
            return line;
        }
    }
    return {};
}

} // namespace vr::test
