/*
 * Holds one waybill's values and routes every change through setters that record history and raise
 * signals. Each setter opens a step, notes the old and new value, stores it, emits a signal, runs
 * the kind's rule and closes the step, so changes the rule makes join the same step. Commands wrap
 * several setters in an UndoableStep. Undo and redo replay noted values with restoring_ set, which
 * keeps history from recording them and skips the rules.
 */
#include "core/model/waybill_model.h"

#include <algorithm>

namespace vr {

namespace {
// Printer is the last Setting, so this counts every setting.
constexpr int settingCount = int(Setting::Printer) + 1;

// A lone LF is kept; only CR LF pairs and stray CRs go, so "a\r\nb\rc" becomes "abc".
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
    // Only the paper width depends on the kind; the other defaults are fixed texts.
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
    // An unchanged value records and signals nothing, so a rule that sets a field to what it holds
    // triggers nothing further.
    if (fields_[index] == cleaned)
        return;
    // Typed into, the field is a step of its own; what its rule changes goes with it.
    const FieldSpec& field = kind_.fields[index];
    // Passing the field index lets further typing grow one step. Inside a command, the outer step
    // keeps its name and stays an action.
    openStep(field.displayName.isEmpty() ? field.role : field.displayName, index);
    // Noted before the store, so before still holds the old text.
    note(WaybillChange::Item::Field, index, 0, fields_[index], cleaned);
    fields_[index] = cleaned;
    Q_EMIT fieldChanged(index);
    // The rule runs inside this step and may set other fields, options or checks; their changes
    // join this step.
    if (kind_.onFieldChanged)
        kind_.onFieldChanged(*this, index);
    closeStep();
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
    // The step takes the chosen button's caption; the option is noted as its number, e.g. "2", or
    // "-1" for none.
    openStep(kind_.optionGroups[group].buttons[button].caption);
    note(WaybillChange::Item::Option, group, 0, QString::number(options_[group]),
         QString::number(button));
    options_[group] = button;
    Q_EMIT optionChanged(group);
    closeStep();
}

void WaybillModel::deselectOption(int group, int button) {
    if (selectedOption(group) == button && button >= 0)
        clearOptionGroup(group);
}

void WaybillModel::clearOptionGroup(int group) {
    if (group < 0 || group >= options_.size() || options_[group] < 0)
        return;
    openStep(kind_.optionGroups[group].name);
    note(WaybillChange::Item::Option, group, 0, QString::number(options_[group]),
         QStringLiteral("-1"));
    options_[group] = -1;
    Q_EMIT optionChanged(group);
    closeStep();
}

int WaybillModel::boxCount(int group) const {
    return group >= 0 && group < checks_.size() ? int(checks_[group].size()) : 0;
}

int WaybillModel::check(int group, int box) const {
    return box >= 0 && box < boxCount(group) ? checks_[group][box] : 0;
}

void WaybillModel::setCheck(int group, int box, int value) {
    // boxCount is 0 for an unknown group, so this test also rejects a bad group.
    if (box < 0 || box >= boxCount(group))
        return;
    // Any non-zero value counts as checked.
    value = value ? 1 : 0;
    if (checks_[group][box] == value)
        return;
    // Clicked, the box is a step of its own; what its click rule changes goes with it.
    openStep(kind_.checkGroups[group].name);
    note(WaybillChange::Item::Check, group, box, QString::number(checks_[group][box]),
         QString::number(value));
    checks_[group][box] = value;
    Q_EMIT checkChanged(group, box);
    if (kind_.onCheckClicked)
        kind_.onCheckClicked(*this, group, box);
    closeStep();
}

QString WaybillModel::setting(Setting which) const {
    return settings_[int(which)];
}

void WaybillModel::setSetting(Setting which, const QString& value) {
    if (settings_[int(which)] == value)
        return;
    // A setting is no waybill: the settings panel's own typing is no step. An action that
    // changes settings (a saved waybill opened) takes them back with its fields.
    note(WaybillChange::Item::Setting, int(which), 0, settings_[int(which)], value);
    settings_[int(which)] = value;
    Q_EMIT settingChanged(which);
}

void WaybillModel::setPrinters(const QStringList& names, const QString& current) {
    // Once a list arrives, choosePrinter accepts only names in it.
    printersAwaited_ = false;
    printers_ = names;
    Q_EMIT printersChanged();
    setSetting(Setting::Printer, current);
}

void WaybillModel::learnPrinters(const QStringList& names, const QString& systemDefault) {
    const QString chosen = setting(Setting::Printer);
    // setSetting does nothing when the printer stays the same, so no settingChanged is raised
    // then.
    setPrinters(names, names.contains(chosen) ? chosen : systemDefault);
}

bool WaybillModel::choosePrinter(const QString& name) {
    if (!printersAwaited_ && !printers_.contains(name))
        return false;
    if (setting(Setting::Printer) == name)
        return true;
    setSetting(Setting::Printer, name);
    Q_EMIT printerChosen(name);
    return true;
}

void WaybillModel::newWaybill() {
    // Every clearing below, and each rule it raises, joins this one step.
    const UndoableStep step(*this, QStringLiteral("新規"));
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
    // These fields are emptied after all other clearing and the rules it raised, so whatever those
    // rules wrote into them is cleared too.
    for (int i : kind_.fieldsEmptiedLastOnNew)
        setField(i, QString());
}

void WaybillModel::swapBlocks() {
    const UndoableStep step(*this, QStringLiteral("⇔"));
    for (const auto& [a, b] : kind_.swapPairs()) {
        // The first value is kept aside because setField(a) overwrites it before b is set.
        const QString first = field(a);
        setField(a, field(b));
        setField(b, first);
    }
}

void WaybillModel::fillAcceptanceDate(const QDate& today) {
    const UndoableStep step(*this, QStringLiteral("受付日"));
    const DateFields& date = kind_.roles.acceptanceDate;
    // Two-digit year, month and day, zero-padded; a date role of -1 is skipped.
    if (date.year >= 0)
        setField(date.year, today.toString(QStringLiteral("yy")));
    if (date.month >= 0)
        setField(date.month, today.toString(QStringLiteral("MM")));
    if (date.day >= 0)
        setField(date.day, today.toString(QStringLiteral("dd")));
}

void WaybillModel::openStep(const QString& name, int typedField) {
    // While restoring_ is set, undo or redo is putting values back, so nothing is recorded.
    if (!restoring_)
        history_.open(name, typedField);
}

void WaybillModel::closeStep() {
    // historyChanged is emitted only when close reports a change to what can be undone or redone.
    if (!restoring_ && history_.close())
        Q_EMIT historyChanged();
}

void WaybillModel::note(WaybillChange::Item item, int index, int box, const QString& before,
                        const QString& after) {
    if (!restoring_)
        history_.note(WaybillChange{item, index, box, before, after});
}

QString WaybillModel::undoName() const {
    const UndoStep* step = history_.stepToUndo();
    return step ? step->name : QString();
}

QString WaybillModel::redoName() const {
    const UndoStep* step = history_.stepToRedo();
    return step ? step->name : QString();
}

bool WaybillModel::undo() {
    const UndoStep* step = history_.stepToUndo();
    // Not from inside an action: its step is still being recorded.
    if (!step || history_.isOpen() || restoring_)
        return false;
    // The changes are copied out, so the loop reads no pointer into the history while change
    // signals run other code.
    const QList<WaybillChange> changes = step->changes;
    restoring_ = true;
    // Latest change first, so that a field changed twice in one step ends at its first value.
    std::for_each(changes.crbegin(), changes.crend(), [this](const WaybillChange& change) {
        restore(change, change.before, change.after);
    });
    restoring_ = false;
    history_.undone();
    Q_EMIT historyChanged();
    return true;
}

bool WaybillModel::redo() {
    const UndoStep* step = history_.stepToRedo();
    if (!step || history_.isOpen() || restoring_)
        return false;
    const QList<WaybillChange> changes = step->changes;
    restoring_ = true;
    // Forward order, so a value changed twice in one step ends at its last after.
    for (const WaybillChange& change : changes)
        restore(change, change.after, change.before);
    restoring_ = false;
    history_.redone();
    Q_EMIT historyChanged();
    return true;
}

void WaybillModel::clearHistory() {
    if (history_.stepCount() == 0)
        return;
    history_.clear();
    Q_EMIT historyChanged();
}

void WaybillModel::restore(const WaybillChange& change, const QString& value,
                           const QString& expected) {
    switch (change.item) {
    case WaybillChange::Item::Field:
        // Fields, options and checks are put back without the kind's rules, and only a value that
        // differs is signalled.
        if (fields_[change.index] != value) {
            fields_[change.index] = value;
            Q_EMIT fieldChanged(change.index);
        }
        break;
    case WaybillChange::Item::Option:
        // Options and checks are noted as numbers, so "-1" restores no selection.
        if (options_[change.index] != value.toInt()) {
            options_[change.index] = value.toInt();
            Q_EMIT optionChanged(change.index);
        }
        break;
    case WaybillChange::Item::Check:
        if (checks_[change.index][change.box] != value.toInt()) {
            checks_[change.index][change.box] = value.toInt();
            Q_EMIT checkChanged(change.index, change.box);
        }
        break;
    case WaybillChange::Item::Setting:
        // For undo, expected is the step's after. A setting changed since then keeps its new
        // value.
        if (settings_[change.index] == expected && settings_[change.index] != value) {
            settings_[change.index] = value;
            Q_EMIT settingChanged(Setting(change.index));
        }
        break;
    }
}

} // namespace vr
