// The calibration in the editor window: 調整 on the settings panel opens the dialog, which shows
// the offsets in force and the new ones, sets them, prints the sheet on the built-in PDF printer
// (and a second one to confirm); the offsets come back with their printer across a printer
// switch and a restart, while the settings file keeps its own lines.
#include "cod/cod_kind.h"
#include "cod/settings_layout.h"
#include "core/files/printer_offsets.h"
#include "core/files/startup_restore.h"
#include "core/model/waybill_model.h"
#include "core/ui/calibration_dialog.h"
#include "core/ui/main_window.h"
#include "core/ui/select_all_edit.h"
#include "core/ui/settings_panel.h"
#include "platform/qt/fonts.h"
#include "platform/qt/printers.h"
#include "tests/support/editor_sandbox.h"
#include "tests/support/scripted_dialogs.h"

#include <QComboBox>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <memory>

using namespace vr;

namespace {

const QString otherPrinter = QStringLiteral("waybill_fixed");

QString pdfText(const QString& pdf) {
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), pdf, QStringLiteral("-")});
    process.waitForFinished(60000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace

class CalibrationWindowTest : public QObject {
    Q_OBJECT

    QTemporaryDir temp;
    QTemporaryDir pdfs;
    Folders folders;
    ScriptedDialogs dialogs;
    RecordingShell shell;
    std::unique_ptr<WaybillModel> model;
    std::unique_ptr<MainWindow> window;

    // The editor as it starts: the settings file read, the printers listed.
    void start() {
        window.reset();
        model = std::make_unique<WaybillModel>(cod::codKind());
        window = std::make_unique<MainWindow>(
            *model, WindowServices{dialogs, shell, folders, false, pdfs.path()});
        StartupInputs startup;
        startup.settingsFile = folders.settingsFile;
        startup.today = QDate(2026, 12, 13);
        startup.printers = {builtInPdfPrinterName(), otherPrinter};
        startup.currentPrinter = builtInPdfPrinterName();
        restoreAtStart(*model, cod::settingsLayout(), startup);
    }
    void close() { QVERIFY(storeAtClose(*model, cod::settingsLayout(), folders.settingsFile)); }

    // The user picks the printer in the settings panel's list.
    void pick(const QString& printer) {
        QComboBox* list = window->settingsPanel()->printerList();
        const int index = list->findText(printer);
        QVERIFY(index >= 0);
        list->setCurrentIndex(index);
        Q_EMIT list->activated(index);
    }
    QStringList offsets() const {
        return {model->setting(Setting::OffsetRight), model->setting(Setting::OffsetDown)};
    }
    CalibrationDialog* openDialog() {
        QTest::mouseClick(window->settingsPanel()->calibrationButton(), Qt::LeftButton);
        return window->calibrationDialog();
    }

private Q_SLOTS:
    void initTestCase() {
        installFontSubstitutes();
        QVERIFY(makeEditorFolders(temp, cod::codKind(), folders));
    }

    void theDialogSetsTheOffsetsAndPrintsTheSheet() {
        start();
        CalibrationDialog* dialog = openDialog();
        QVERIFY(dialog && dialog->isVisible());
        QVERIFY(!dialog->sheetPreview()->pixmap().isNull());
        QVERIFY(dialog->oldOffsets()->text().contains(QStringLiteral("右へ 0 mm　下へ 0 mm")));

        dialog->ways()->setCurrentIndex(0);
        dialog->rightBox()->insert(QStringLiteral("１.５")); // full-width, as typed with an IME
        QTest::keyClicks(dialog->downBox(), QStringLiteral("-0.5"));
        QVERIFY(dialog->newOffsets()->text().contains(QStringLiteral("右へ 1.5 mm　下へ -0.5 mm")));
        QTest::mouseClick(
            dialog->findChild<QPushButton*>(QStringLiteral("CalibrationApplyAndPrint")),
            Qt::LeftButton);
        QCOMPARE(offsets(), (QStringList{"1.5", "-0.5"}));
        QVERIFY(dialog->oldOffsets()->text().contains(QStringLiteral("右へ 1.5 mm　下へ -0.5 mm")));
        // The confirming sheet went to a PDF, opened in the viewer, printed at the new offsets.
        QVERIFY(!dialog->lastPdf().isEmpty());
        QVERIFY(QFileInfo::exists(dialog->lastPdf()));
        const QString sheet = pdfText(dialog->lastPdf());
        QVERIFY2(sheet.contains(QStringLiteral("右へ 1.5 mm")) &&
                     sheet.contains(QStringLiteral("下へ -0.5 mm で印刷")),
                 qPrintable(sheet));
        QVERIFY(!shell.opened.isEmpty());

        // Two crosses read off the rulers: their boxes 1 mm further right and 2 mm lower.
        dialog->ways()->setCurrentIndex(1);
        dialog->crossList(0)->setCurrentIndex(0);
        dialog->crossList(1)->setCurrentIndex(1);
        const QString first = dialog->crossList(0)->currentText();
        QVERIFY(first.contains(QStringLiteral("横 30 mm　縦 26.7 mm")));
        QTest::keyClicks(dialog->readX(0), QStringLiteral("31"));
        QTest::keyClicks(dialog->readY(0), QStringLiteral("28.7"));
        QTest::keyClicks(dialog->readX(1), QStringLiteral("222.8"));
        QTest::keyClicks(dialog->readY(1), QStringLiteral("14"));
        QVERIFY(dialog->newOffsets()->text().contains(QStringLiteral("右へ 2.5 mm　下へ 1.5 mm")));
        QVERIFY(dialog->applyOffsets());
        QCOMPARE(offsets(), (QStringList{"2.5", "1.5"}));
        close();
    }

    void offsetsComeBackWithTheirPrinterAcrossASwitchAndARestart() {
        start();
        QCOMPARE(offsets(), (QStringList{"2.5", "1.5"})); // from the settings file
        pick(otherPrinter);
        // Never used before: it keeps the offsets in force, which the user then types.
        QCOMPARE(offsets(), (QStringList{"2.5", "1.5"}));
        model->setSetting(Setting::OffsetRight, QStringLiteral("-3"));
        model->setSetting(Setting::OffsetDown, QStringLiteral("4"));
        pick(builtInPdfPrinterName());
        QCOMPARE(offsets(), (QStringList{"2.5", "1.5"}));
        pick(otherPrinter);
        QCOMPARE(offsets(), (QStringList{"-3", "4"}));
        close();

        start();
        QCOMPARE(model->setting(Setting::Printer), otherPrinter);
        QCOMPARE(offsets(), (QStringList{"-3", "4"}));
        pick(builtInPdfPrinterName());
        QCOMPARE(offsets(), (QStringList{"2.5", "1.5"}));
        pick(otherPrinter);
        QCOMPARE(offsets(), (QStringList{"-3", "4"}));

        close();
        QVERIFY(QFileInfo::exists(
            printerOffsetsPath(folders.perUserFolder, cod::codKind().settingsFileName)));
    }

    // The file of offsets per printer cannot be written (a folder has its name): the switch is
    // made, and the user is told that the offsets of the printer left are not kept.
    void aSwitchThatCannotKeepTheOffsetsSaysSo() {
        const QString file =
            printerOffsetsPath(folders.perUserFolder, cod::codKind().settingsFileName);
        QVERIFY(QFile::remove(file));
        QVERIFY(QDir().mkpath(file));
        start();
        QCOMPARE(model->setting(Setting::Printer), otherPrinter);
        dialogs.shown.clear();
        pick(builtInPdfPrinterName());
        QCOMPARE(model->setting(Setting::Printer), builtInPdfPrinterName());
        QCOMPARE(dialogs.shown.size(), 1);
        QCOMPARE(dialogs.shown[0].icon, Dialogs::Icon::Warning);
        QVERIFY2(
            dialogs.shown[0].text.startsWith(
                QStringLiteral("プリンタごとの印字位置を保存できませんでした。") + otherPrinter),
            qPrintable(dialogs.shown[0].text));
        // Back to a printer whose offsets need no keeping: nothing more is said.
        pick(builtInPdfPrinterName());
        QCOMPARE(dialogs.shown.size(), 1);
        QVERIFY(QDir(file).removeRecursively());
    }
};

QTEST_MAIN(CalibrationWindowTest)
#include "calibration_window_test.moc"
