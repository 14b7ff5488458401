#include "core/model/waybill_model.h"

namespace vr {

namespace {
constexpr int settingCount = int(Setting::Printer) + 1;

QString withoutLineBreaks(const QString& text) {
    QString cleaned = text;
    cleaned.remove(QStringLiteral("\r\n"));
    cleaned.remove(QLatin1Char('\r'));
    return cleaned;
}
} // namespace

WaybillModel::WaybillModel(const EditorKind& kind, QObject* parent) : QObject(parent), kind_(kind) {
    fields_.resize(kind.fields.size());
    for (const GroupSpec& g : kind.optionGroups)
        options_.append(g.initialSelection);
    for (const GroupSpec& g : kind.checkGroups)
        checks_.append(QList<int>(g.buttons.size(), 0));
    // The values the form is designed with.
    settings_.resize(settingCount);
    settings_[int(Setting::OffsetDown)] = QStringLiteral("0");
    settings_[int(Setting::OffsetRight)] = QStringLiteral("0");
    settings_[int(Setting::PaperSize)] = QStringLiteral("256");
    settings_[int(Setting::PaperWidth)] = QString::number(kind.freshPaperWidth_mm);
    settings_[int(Setting::PaperHeight)] = QStringLiteral("127");
    settings_[int(Setting::Copies)] = QStringLiteral("1");
    settings_[int(Setting::Typeface)] = QStringLiteral("0");
    settings_[int(Setting::AutoLoad)] = QStringLiteral("0");
    settings_[int(Setting::AutoDay)] = QStringLiteral("0");
}

QString WaybillModel::field(int index) const {
    return index >= 0 && index < fields_.size() ? fields_[index] : QString();
}

void WaybillModel::setField(int index, const QString& text) {
    if (index < 0 || index >= fields_.size())
        return;
    const QString cleaned = withoutLineBreaks(text);
    if (fields_[index] == cleaned)
        return;
    fields_[index] = cleaned;
    Q_EMIT fieldChanged(index);
    if (kind_.onFieldChanged)
        kind_.onFieldChanged(*this, index);
}

int WaybillModel::buttonCount(int group) const {
    return group >= 0 && group < kind_.optionGroups.size()
               ? int(kind_.optionGroups[group].buttons.size())
               : 0;
}

int WaybillModel::selectedOption(int group) const {
    return group >= 0 && group < options_.size() ? options_[group] : -1;
}

void WaybillModel::selectOption(int group, int button) {
    if (group < 0 || group >= options_.size() || button < 0 || button >= buttonCount(group))
        return;
    if (options_[group] == button)
        return;
    options_[group] = button;
    Q_EMIT optionChanged(group);
}

void WaybillModel::deselectOption(int group, int button) {
    if (selectedOption(group) == button && button >= 0)
        clearOptionGroup(group);
}

void WaybillModel::clearOptionGroup(int group) {
    if (group < 0 || group >= options_.size() || options_[group] < 0)
        return;
    options_[group] = -1;
    Q_EMIT optionChanged(group);
}

int WaybillModel::boxCount(int group) const {
    return group >= 0 && group < checks_.size() ? int(checks_[group].size()) : 0;
}

int WaybillModel::check(int group, int box) const {
    return box >= 0 && box < boxCount(group) ? checks_[group][box] : 0;
}

void WaybillModel::setCheck(int group, int box, int value) {
    if (box < 0 || box >= boxCount(group))
        return;
    value = value ? 1 : 0;
    if (checks_[group][box] == value)
        return;
    checks_[group][box] = value;
    Q_EMIT checkChanged(group, box);
    if (kind_.onCheckClicked)
        kind_.onCheckClicked(*this, group, box);
}

QString WaybillModel::setting(Setting which) const {
    return settings_[int(which)];
}

void WaybillModel::setSetting(Setting which, const QString& value) {
    if (settings_[int(which)] == value)
        return;
    settings_[int(which)] = value;
    Q_EMIT settingChanged(which);
}

void WaybillModel::setPrinters(const QStringList& names, const QString& current) {
    printers_ = names;
    Q_EMIT printersChanged();
    setSetting(Setting::Printer, current);
}

bool WaybillModel::choosePrinter(const QString& name) {
    if (!printers_.contains(name))
        return false;
    if (setting(Setting::Printer) == name)
        return true;
    setSetting(Setting::Printer, name);
    Q_EMIT printerChosen(name);
    return true;
}

void WaybillModel::newWaybill() {
    for (int i = 0; i < fields_.size(); ++i) {
        if (kind_.fields[i].onNew == OnNewWaybill::Empty)
            setField(i, QString());
    }
    for (int g : kind_.optionGroupsClearedOnNew)
        clearOptionGroup(g);
    for (int g : kind_.checkGroupsClearedOnNew) {
        for (int b = 0; b < boxCount(g); ++b)
            setCheck(g, b, 0);
    }
    for (int i : kind_.fieldsEmptiedLastOnNew)
        setField(i, QString());
}

void WaybillModel::swapBlocks() {
    for (const auto& [a, b] : kind_.swapPairs()) {
        const QString first = field(a);
        setField(a, field(b));
        setField(b, first);
    }
}

void WaybillModel::fillAcceptanceDate(const QDate& today) {
    const DateFields& date = kind_.roles.acceptanceDate;
    if (date.year >= 0)
        setField(date.year, today.toString(QStringLiteral("yy")));
    if (date.month >= 0)
        setField(date.month, today.toString(QStringLiteral("MM")));
    if (date.day >= 0)
        setField(date.day, today.toString(QStringLiteral("dd")));
}

} // namespace vr
