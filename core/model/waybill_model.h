#pragma once
#include "core/kind/editor_kind.h"
#include "core/model/undo_history.h"

#include <QDate>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

namespace vr {

// The settings that live on the settings panel and travel in the same file as the waybill.
enum class Setting {
    OffsetDown,  // TextIchi(0), millimetres, as typed
    OffsetRight, // TextIchi(1)
    PaperSize,   // TextPS(0), paper size number
    PaperWidth,  // TextPS(1), millimetres
    PaperHeight, // TextPS(2)
    Copies,      // TextM
    Typeface,    // OptionFont: "0" or "1"
    AutoLoad,    // CheckAutoLoad: "0" or "1"
    AutoDay,     // CheckAutoDay: "0" or "1"
    Printer,     // device name of the current printer
};

// The two typefaces of the form; on screen and on paper they keep these names.
inline const QString typefaceName(int index) {
    return index == 1 ? QStringLiteral("ＭＳ Ｐ明朝") : QStringLiteral("ＭＳ Ｐゴシック");
}

// One waybill and its settings: the fields, the option and check groups, the settings panel's
// values and the printer list. Setting anything here raises the same rules synchronously as the
// user's typing or clicking does; a window, when there is one, only mirrors this model.
class WaybillModel : public QObject {
    Q_OBJECT
public:
    explicit WaybillModel(const EditorKind& kind, QObject* parent = nullptr);

    const EditorKind& kind() const { return kind_; }

    // Fields (Text1).
    int fieldCount() const { return int(fields_.size()); }
    QString field(int index) const;
    // Removes every CR LF pair and then every CR, stores the text and, when it changed, raises
    // fieldChanged and the kind's field rule.
    void setField(int index, const QString& text);

    // Option groups: at most one button selected, possibly none.
    int optionGroupCount() const { return int(options_.size()); }
    int buttonCount(int group) const;
    int selectedOption(int group) const; // -1: none
    bool isOptionSelected(int group, int button) const { return selectedOption(group) == button; }
    void selectOption(int group, int button);
    void deselectOption(int group, int button); // only if it is the selected one
    void clearOptionGroup(int group);

    // Check groups: every box 0 or 1.
    int checkGroupCount() const { return int(checks_.size()); }
    int boxCount(int group) const;
    int check(int group, int box) const;
    // Raises checkChanged and the kind's click rule when the value changes.
    void setCheck(int group, int box, int value);

    // Settings panel values, kept as the text in their boxes.
    QString setting(Setting which) const;
    void setSetting(Setting which, const QString& value);
    int typeface() const { return setting(Setting::Typeface) == QLatin1String("1") ? 1 : 0; }
    bool autoLoad() const { return setting(Setting::AutoLoad) == QLatin1String("1"); }
    bool autoDay() const { return setting(Setting::AutoDay) == QLatin1String("1"); }

    // The printer list (ComboPrinter) and the current printer.
    QStringList printers() const { return printers_; }
    void setPrinters(const QStringList& names, const QString& current);
    // Makes the entry current when the list holds it and raises printerChosen when that changes
    // the printer: picking the printer already in use (or opening a saved waybill stored with it)
    // leaves its paper settings alone. Returns false when no entry has that name.
    bool choosePrinter(const QString& name);
    // The editor asks the print system for its printers only once its window is painted: asking
    // loads the print system's libraries, which the first look at the window does not need.
    // Until the list comes, any printer can be chosen (the one the settings name), and
    // learnPrinters then keeps that choice when the list holds it, else takes the system's
    // default, as setPrinters and a choice from the settings would have.
    void awaitPrinters() { printersAwaited_ = true; }
    void learnPrinters(const QStringList& names, const QString& systemDefault);

    // Commands of the waybill; each is one step to undo.
    void newWaybill();
    void swapBlocks();
    void fillAcceptanceDate(const QDate& today);

    // Undo and redo. Every action is one step (an UndoableStep names it); a change made outside
    // one is a step of its own, and typing into one field, change after change, stays one step.
    // A step put back restores the values exactly as they were: the kind's rules do not run
    // again, since what they had worked out is restored with the rest. A setting is put back only
    // while it still holds what the step left in it; the printer comes back without a paper check.
    // Nothing here writes a file.
    bool canUndo() const { return history_.stepToUndo() != nullptr; }
    bool canRedo() const { return history_.stepToRedo() != nullptr; }
    QString undoName() const;
    QString redoName() const;
    bool undo();
    bool redo();
    // Where undo stops: the waybill as it came back at start.
    void clearHistory();
    // The next typing starts a step of its own, also in the field typed into last.
    void endTyping() { history_.endTyping(); }

Q_SIGNALS:
    void fieldChanged(int index);
    void optionChanged(int group);
    void checkChanged(int group, int box);
    void settingChanged(vr::Setting which);
    void printersChanged();
    void printerChosen(const QString& name);
    // What undo or redo would take back or do again has changed.
    void historyChanged();

private:
    friend class UndoableStep;
    void openStep(const QString& name, int typedField = -1);
    void closeStep();
    void note(WaybillChange::Item item, int index, int box, const QString& before,
              const QString& after);
    // Puts one value back as it was, raising the same change signal as setting it does; a
    // setting the user has changed since (it no longer holds `expected`) is left alone.
    void restore(const WaybillChange& change, const QString& value, const QString& expected);

    const EditorKind& kind_;
    QList<QString> fields_;
    QList<int> options_;
    QList<QList<int>> checks_;
    QList<QString> settings_;
    QStringList printers_;
    bool printersAwaited_ = false;
    UndoHistory history_;
    bool restoring_ = false;
};

// One action as one step to undo: every change the model sees while it lives, the kind's rules'
// own changes included, is taken back together. Nested steps join the outermost one.
class UndoableStep {
public:
    UndoableStep(WaybillModel& model, const QString& name) : model_(model) {
        model_.openStep(name);
    }
    ~UndoableStep() { model_.closeStep(); }
    UndoableStep(const UndoableStep&) = delete;
    UndoableStep& operator=(const UndoableStep&) = delete;

private:
    WaybillModel& model_;
};

} // namespace vr
