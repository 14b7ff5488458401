// Undo and redo on the waybill model in every kind: each action that replaces many values is one
// step that puts back exactly what was there, typing stays one step per field, and nothing is
// written while steps are taken back or done again.
#include "cod/cod_kind.h"
#include "collect/collect_kind.h"
#include "core/files/address_book_files.h"
#include "core/files/cp932_lines.h"
#include "core/files/settings_reader.h"
#include "core/files/waybill_store.h"
#include "core/link/address_book.h"
#include "core/model/waybill_model.h"
#include "ordinary/ordinary_kind.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

using namespace vr;

namespace {

// Everything the user sees of a waybill and its settings.
struct Snapshot {
    QStringList fields;
    QList<int> options;
    QList<QList<int>> checks;
    QStringList settings;
    // Defaulted equality compares all four lists, so a difference in any field, option, box or
    // setting makes two snapshots unequal.
    bool operator==(const Snapshot&) const = default;
};

Snapshot snapshot(const WaybillModel& model) {
    Snapshot s;
    for (int i = 0; i < model.fieldCount(); ++i)
        s.fields << model.field(i);
    for (int g = 0; g < model.optionGroupCount(); ++g)
        s.options << model.selectedOption(g);
    for (int g = 0; g < model.checkGroupCount(); ++g) {
        QList<int> boxes;
        for (int b = 0; b < model.boxCount(g); ++b)
            boxes << model.check(g, b);
        s.checks << boxes;
    }
    // Settings are read by index from 0 through Setting::Printer, so a setting numbered past
    // Printer would be left out of every comparison.
    for (int w = 0; w <= int(Setting::Printer); ++w)
        s.settings << model.setting(Setting(w));
    return s;
}

// GoogleTest calls this to print a Snapshot in failure messages; only fields and settings are
// shown, so a mismatch in options or boxes prints two lines that may look alike.
void PrintTo(const Snapshot& s, std::ostream* out) {
    *out << s.fields.join(QLatin1Char('|')).toStdString() << " / "
         << s.settings.join(QLatin1Char('|')).toStdString();
}

// Every file under the folder with its bytes: what undo must leave alone.
QMap<QString, QByteArray> filesUnder(const QString& folder) {
    QMap<QString, QByteArray> files;
    // Hidden files are listed too and subfolders are walked, so a write anywhere under the folder
    // changes the map.
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        // A file that cannot be opened still appears, with ? as its bytes, so its presence is
        // compared even when its content is not.
        files.insert(file.fileName(), file.open(QIODevice::ReadOnly) ? file.readAll() : "?");
    }
    return files;
}

struct KindRow {
    const char* name;
    // Points at the kind's accessor, which is called wherever a model or sandbox is built for that
    // row.
    const EditorKind& (*kind)();
    const char* sample;
};

const QList<KindRow> kinds = {
    {"cash-on-delivery", &cod::codKind, "cod-sample.txt"},
    {"ordinary", &ordinary::ordinaryKind, "ordinary-sample.txt"},
    {"freight-collect", &collect::collectKind, "collect-sample.txt"},
};

QString samplePath(const KindRow& row) {
    // VR_SOURCE_DIR is a build definition pasted in as a literal, so the path is fixed when the
    // test is compiled.
    return QStringLiteral(VR_SOURCE_DIR "/resources/samples/") + QString::fromUtf8(row.sample);
}

// A per-user folder with an address hand-over and a data folder with another saved waybill.
class Sandbox {
public:
    // store_ is built from dir_'s path in the initialiser list, which works only because dir_ is
    // declared first and is therefore constructed first; the data folder itself is made just
    // after.
    explicit Sandbox(const KindRow& row) : store_(dir_.filePath(QStringLiteral("data"))) {
        QDir(dir_.path()).mkpath(QStringLiteral("data"));
        // A record of addressRecordLineCount lines with only some slots filled; the rest stay
        // empty strings.
        QStringList record(addressRecordLineCount);
        record[0] = QStringLiteral("1000001");
        record[1] = QStringLiteral("東京都千代田区千代田");
        record[2] = QStringLiteral("1-1");
        record[4] = QStringLiteral("取込 太郎");
        record[6] = QStringLiteral("03-1111-2222");
        QFile handOver(dir_.filePath(QStringLiteral("add5.sys")));
        handOver.open(QIODevice::WriteOnly);
        // The hand-over is written in CP932 through cp932Lines: two leading lines, the record,
        // then a block set off by two marker lines.
        handOver.write(cp932Lines(QStringList{QStringLiteral("0"), QStringLiteral("3")} + record +
                                  QStringList{QStringLiteral("-----送状情報-----"),
                                              QStringLiteral("お名前　:取込 花子"),
                                              QStringLiteral("-----送状情報-----")}));
        handOver.close();

        // The sample turned round, with settings of its own.
        WaybillModel other(row.kind());
        readSettingsFile(other, samplePath(row), *other.kind().settingsLayout,
                         StoredFile::SavedWaybill, false);
        other.swapBlocks();
        other.setField(other.kind().roles.itemName, QStringLiteral("別の品名"));
        other.setSetting(Setting::OffsetDown, QStringLiteral("2.5"));
        other.setSetting(Setting::OffsetRight, QStringLiteral("-1"));
        other.setSetting(Setting::Typeface, QStringLiteral("1"));
        // A failed save is reported but the sandbox is still built; the open action then fails on
        // its own assertion.
        EXPECT_TRUE(store_.save(other, QStringLiteral("別の送り状"), *other.kind().settingsLayout));
    }

    QString home() const { return dir_.path(); }
    const WaybillStore& store() const { return store_; }

private:
    QTemporaryDir dir_;
    WaybillStore store_;
};

struct ActionRow {
    const char* name;
    std::function<void(WaybillModel&, const Sandbox&)> run;
};

const QList<ActionRow> actions = {
    {"new waybill", [](WaybillModel& m, const Sandbox&) { m.newWaybill(); }},
    {"saved waybill opened",
     [](WaybillModel& m, const Sandbox& box) {
         // On failure, ASSERT_EQ inside the lambda returns only from the lambda; the test goes on
         // and then fails at its own comparisons.
         ASSERT_EQ(
             box.store().open(m, QStringLiteral("別の送り状"), *m.kind().settingsLayout, false),
             SettingsReadResult::Read);
     }},
    {"blocks swapped", [](WaybillModel& m, const Sandbox&) { m.swapBlocks(); }},
    {"address book hand-over at start",
     [](WaybillModel& m, const Sandbox& box) {
         link::importHandOver(m, box.home(), box.home() + QLatin1Char('/'));
     }},
    {"one field typed letter by letter",
     [](WaybillModel& m, const Sandbox&) {
         const int name = m.kind().roles.recipient.name;
         QString typed = m.field(name);
         // Each letter is appended and stored separately, giving two setField calls that must
         // still undo as one step.
         for (const QChar c : QStringLiteral("様方"))
             m.setField(name, typed += c);
     }},
    {"time band chosen",
     [](WaybillModel& m, const Sandbox&) {
         const int group = m.kind().roles.timeBandGroup;
         // Choosing 1, or 2 when 1 is already chosen, makes sure the selection really changes.
         m.selectOption(group, m.selectedOption(group) == 1 ? 2 : 1);
     }},
};

TEST(UndoActions, EachActionIsOneStepBackAndForthInEveryKind) {
    for (const KindRow& kind : kinds) {
        for (const ActionRow& action : actions) {
            SCOPED_TRACE(std::string(kind.name) + ": " + action.name);
            const Sandbox box(kind);
            WaybillModel model(kind.kind());
            // The sample is loaded and the history is then cleared, so the action is the only step
            // that can be undone.
            readSettingsFile(model, samplePath(kind), *model.kind().settingsLayout,
                             StoredFile::SavedWaybill, false);
            model.clearHistory();
            const Snapshot before = snapshot(model);

            action.run(model, box);
            const Snapshot after = snapshot(model);
            // Without a change, the undo checks below would pass without testing anything.
            ASSERT_NE(after, before) << "the action changed nothing";
            // Files are recorded after the action, so only writes made by undo or redo can make
            // the later comparison fail.
            const auto files = filesUnder(box.home());

            ASSERT_TRUE(model.undo());
            EXPECT_EQ(snapshot(model), before);
            // No second step may be left: a single undo must have taken back the whole action.
            EXPECT_FALSE(model.canUndo())
                << "more than one step: " << model.undoName().toStdString();
            ASSERT_TRUE(model.redo());
            EXPECT_EQ(snapshot(model), after);
            EXPECT_FALSE(model.canRedo());
            EXPECT_EQ(filesUnder(box.home()), files);
        }
    }
}

TEST(UndoTyping, StaysOneStepPerFieldUntilAnotherFieldOrAction) {
    WaybillModel model(ordinary::ordinaryKind());
    const int name = model.kind().roles.recipient.name;
    const int phone = model.kind().roles.recipient.phone;
    for (const char* text : {"山", "山田", "山田様"})
        model.setField(name, QString::fromUtf8(text));
    for (const char* text : {"0", "03"})
        model.setField(phone, QString::fromUtf8(text));
    model.setField(name, QStringLiteral("山田様方"));

    ASSERT_TRUE(model.undo()); // the name typed again after the phone: a step of its own
    EXPECT_EQ(model.field(name), QStringLiteral("山田様"));
    // The phone's run of two changes goes back as one step and leaves the name alone.
    ASSERT_TRUE(model.undo());
    EXPECT_EQ(model.field(phone), QString());
    EXPECT_EQ(model.field(name), QStringLiteral("山田様"));
    // The first run of three changes to the name is also one step, bringing it back to empty.
    ASSERT_TRUE(model.undo());
    EXPECT_EQ(model.field(name), QString());
    EXPECT_FALSE(model.canUndo());

    // An action between two runs of typing into one field parts them.
    model.redo();
    // The two swaps leave every field as it was, but they still stand between the redone name step
    // and the next typing.
    model.swapBlocks();
    model.swapBlocks();
    model.setField(name, QStringLiteral("山田様！"));
    // Undoing this edit stops at 山田様, the value the redo brought back, so the edit was not joined
    // to that earlier run.
    ASSERT_TRUE(model.undo());
    EXPECT_EQ(model.field(name), QStringLiteral("山田様"));
}

TEST(UndoTyping, TakesBackWhatTheAmountRuleWorkedOutWithTheAmount) {
    WaybillModel model(cod::codKind());
    model.setField(cod::CollectionAmount, QStringLiteral("3000"));
    // endTyping closes the run, so 3000 is not part of the step that follows.
    model.endTyping();
    const Snapshot before = snapshot(model);
    for (const char* text : {"30000", "300000"})
        model.setField(cod::CollectionAmount, QString::fromUtf8(text));
    // 300000 less 200 is 299800, with the box ticked by the amount rule during typing.
    ASSERT_EQ(model.check(cod::Check2, 0), 1);
    ASSERT_EQ(model.field(cod::RemittanceAmount), QStringLiteral("299800"));

    ASSERT_TRUE(model.undo());
    // One undo also restores the remittance and box the rule had changed, since the snapshot
    // compares all of them.
    EXPECT_EQ(snapshot(model), before);
    ASSERT_TRUE(model.redo());
    EXPECT_EQ(model.field(cod::RemittanceAmount), QStringLiteral("299800"));
    EXPECT_EQ(model.check(cod::Check2, 0), 1);
}

TEST(UndoSettings, ASettingChangedSinceTheStepKeepsTheUsersValue) {
    // kinds[1] is the ordinary row, matching the model's kind, so the saved waybill opens in it.
    const Sandbox box(kinds[1]);
    WaybillModel model(ordinary::ordinaryKind());
    const Snapshot before = snapshot(model);
    box.store().open(model, QStringLiteral("別の送り状"), *model.kind().settingsLayout, false);
    ASSERT_EQ(model.setting(Setting::OffsetRight), QStringLiteral("-1"));
    // Changed after the open, outside any undo step.
    model.setSetting(Setting::OffsetDown, QStringLiteral("9"));

    // The settings panel's own typing is no step: the open is the step to undo.
    EXPECT_EQ(model.undoName(), QStringLiteral("開く"));
    ASSERT_TRUE(model.undo());
    EXPECT_EQ(model.setting(Setting::OffsetDown), QStringLiteral("9"));
    // Everything else returns to the state before the open, including OffsetRight, which only the
    // open had set.
    Snapshot expected = before;
    expected.settings[int(Setting::OffsetDown)] = QStringLiteral("9");
    EXPECT_EQ(snapshot(model), expected);
}

TEST(UndoHistoryLine, ANewStepAfterUndoDropsWhatCouldBeRedone) {
    WaybillModel model(collect::collectKind());
    const int item = model.kind().roles.itemName;
    model.setField(item, QStringLiteral("りんご"));
    model.newWaybill();
    ASSERT_TRUE(model.undo());
    EXPECT_EQ(model.redoName(), QStringLiteral("新規"));
    model.swapBlocks(); // nothing to swap on this waybill: no step, redo stays
    EXPECT_TRUE(model.canRedo());
    // A real change after an undo drops the redo of the new-waybill step.
    model.setField(item, QStringLiteral("みかん"));
    EXPECT_FALSE(model.canRedo());
    model.undo();
    // Undoing the new text goes back to the value that the earlier undo had restored.
    EXPECT_EQ(model.field(item), QStringLiteral("りんご"));
}

} // namespace
