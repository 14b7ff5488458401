// The editor's print commands with scripted message boxes: what the user is told after printing
// to PDF or failing to print, and the paper check behind "取得" and a new choice of printer.
#include "cod/cod_kind.h"
#include "core/model/waybill_model.h"
#include "core/ui/editor_context.h"
#include "core/ui/print_commands.h"
#include "platform/qt/fonts.h"
#include "platform/qt/printers.h"
#include "tests/support/pdf_words.h"
#include "tests/support/sample_waybill.h"
#include "tests/support/small_disk.h"
#include "tests/support/scripted_dialogs.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProgressDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <ostream>

namespace vr {
namespace {

using Icon = Dialogs::Icon;
using Buttons = Dialogs::Buttons;

// The title every message box is expected to carry.
const QString caption = QStringLiteral("ハコリオ-代金引換[Vorelleアプリ]");
// The fixed moment behind every PDF name here: newPdfPath writes it as yyyyMMdd_HHmmss after 送り状_.
const QDateTime printedAt(QDate(2025, 3, 7), QTime(9, 30, 5));

// A driver with a paper list of the test's choosing that notes what the window showed while the
// check asked it.
class ListedDriver final : public PrinterDriver {
public:
    // Returns the given papers and answers setPaper from them. Each time papers() is read it calls
    // onAsked, which lets the fixture note whether the progress bar was visible at that moment.
    ListedDriver(QList<DriverPaper> papers, bool custom, std::function<void()> onAsked)
        : papers_(std::move(papers)), custom_(custom), onAsked_(std::move(onAsked)) {}
    QList<DriverPaper> papers() const override {
        if (onAsked_) {
            onAsked_();
        }
        return papers_;
    }
    bool acceptsCustomSize() const override { return custom_; }
    // Finds the paper by number and stores its size, converting from tenths of a millimetre. For
    // example, 257 becomes 220.1 x 127.0 mm. An unknown number returns false and leaves the size
    // as it was.
    bool setPaper(int number) override {
        for (const DriverPaper& paper : papers_) {
            if (paper.number == number) {
                size_ = PaperSizeMm{paper.width_tenthMm / 10.0, paper.length_tenthMm / 10.0};
                return true;
            }
        }
        return false;
    }
    // Empty until setPaper has succeeded at least once.
    std::optional<PaperSizeMm> paperSize() const override { return size_; }

private:
    QList<DriverPaper> papers_;
    bool custom_;
    std::function<void()> onAsked_;
    std::optional<PaperSizeMm> size_;
};

// Message boxes that also note how far the progress bar had filled when they were shown.
class WatchingDialogs final : public Dialogs {
public:
    // Notes the fill widget's width before forwarding, so a test can tell how far the bar had
    // filled when the message appeared. With fill left null, nothing is noted.
    Answer message(const QString& title, const QString& text, Icon icon, Buttons buttons) override {
        if (fill) {
            fillWidths.append(fill->width());
        }
        return scripted.message(title, text, icon, buttons);
    }
    std::optional<QString> input(const QString& title, const QString& prompt,
                                 const QString& initial) override {
        return scripted.input(title, prompt, initial);
    }
    ScriptedDialogs scripted;
    QWidget* fill = nullptr;
    QList<int> fillWidths;
};

class PrintCommandsTest : public ::testing::Test {
protected:
    // Uses the offscreen platform unless one is already set. argc and argv are static because
    // QApplication keeps references to them for its whole life, and the single static app serves
    // every test in the process.
    static void SetUpTestSuite() {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
            qputenv("QT_QPA_PLATFORM", "offscreen");
        }
        static int argc = 1;
        static char name[] = "test_print_commands";
        static char* argv[] = {name, nullptr};
        static QApplication app(argc, argv);
        installFontSubstitutes();
    }

    // Each test gets the sample waybill, commands writing into its own temporary folder, and the
    // fixed clock. The bar is 133 px wide inside a 200 px panel and starts hidden, so finding it
    // visible while papers are read shows the check itself showed it.
    void SetUp() override {
        model_ = test::loadSampleWaybill();
        commands_ = std::make_unique<PrintCommands>(inFolder(dir_.path()));
        commands_->setClock([] { return printedAt; });
        panel_.resize(200, 40);
        bar_ = new QWidget(&panel_);
        bar_->setGeometry(10, 10, 133, 12);
        fill_ = new QWidget(bar_);
        bar_->hide();
        dialogs_.fill = fill_;
        commands_->setProgressBar(bar_, fill_);
    }

    // Every driver the commands ask for, and whether the progress bar was shown while asked.
    void useDrivers(QList<DriverPaper> papers, bool custom) {
        // Replaces the commands' drivers. Every printer name asked for is recorded, and every
        // driver made shares the same paper list and custom-size answer.
        commands_->setDriverFactory([this, papers, custom](const QString& name) {
            askedFor_.append(name);
            return std::make_unique<ListedDriver>(
                papers, custom, [this] { barShownWhileAsked_.append(!bar_->isHidden()); });
        });
    }

    const QList<ScriptedDialogs::Shown>& shown() const { return dialogs_.scripted.shown; }

    // The editor of the sample waybill, its PDFs written into the given folder.
    EditorContext inFolder(const QString& pdfFolder) {
        // Folders are left empty, so only the PDF folder differs between the editors a test
        // builds.
        return {*model_, dialogs_, shell_, Folders{}, pdfFolder};
    }

    // Members are destroyed in reverse order, so commands_ goes before the dialogs, shell and
    // model it was given, and the temporary folder goes last.
    QTemporaryDir dir_;
    std::unique_ptr<WaybillModel> model_;
    WatchingDialogs dialogs_;
    RecordingShell shell_;
    std::unique_ptr<PrintCommands> commands_;
    QWidget panel_;
    QWidget* bar_ = nullptr;
    QWidget* fill_ = nullptr;
    QStringList askedFor_;
    QList<bool> barShownWhileAsked_;
};

// Paper number, then width and length in tenths of a millimetre: 9 is 210 x 297 mm, the values
// PaperButtonOnAPrinterRefusingUserDefinedSizesSettlesOnA4 expects.
const DriverPaper a4{9, 2100, 2970};
// 257 is 220.1 x 127.0 mm; FoundPaperSaysNothing expects exactly these strings.
const DriverPaper waybill{257, 2201, 1270};

// ---------------------------------------------------------------------------------------------
TEST_F(PrintCommandsTest, PdfIsNamedAfterTheMomentAndNumberedWhenTaken) {
    // The name is the moment; if that file already exists, the next free name gets the suffix _2.
    EXPECT_EQ(newPdfPath(dir_.path(), printedAt),
              dir_.filePath(QStringLiteral("送り状_20250307_093005.pdf")));
    QFile taken(dir_.filePath(QStringLiteral("送り状_20250307_093005.pdf")));
    ASSERT_TRUE(taken.open(QIODevice::WriteOnly));
    taken.close();
    EXPECT_EQ(newPdfPath(dir_.path(), printedAt),
              dir_.filePath(QStringLiteral("送り状_20250307_093005_2.pdf")));
}

TEST_F(PrintCommandsTest, DefaultPdfFolderIsAnExistingFolder) {
    EXPECT_TRUE(QFileInfo(defaultPdfFolder()).isDir());
}

TEST_F(PrintCommandsTest, PrintingToPdfNamesTheFileAndOpensIt) {
    // A full-width two. After the print it reads back as half-width "2", and the PDF has two
    // pages.
    model_->setSetting(Setting::Copies, QStringLiteral("２"));
    commands_->printWaybill();

    const QString pdf = dir_.filePath(QStringLiteral("送り状_20250307_093005.pdf"));
    ASSERT_EQ(shown().size(), 1);
    EXPECT_EQ(shown()[0].title, caption);
    EXPECT_EQ(shown()[0].text,
              QStringLiteral("PDFファイルに印刷しました。\r\n") + QDir::toNativeSeparators(pdf));
    EXPECT_EQ(shown()[0].icon, Icon::Information);
    EXPECT_EQ(shown()[0].buttons, Buttons::Ok);
    // The shell was asked to open the new PDF, exactly once.
    EXPECT_EQ(shell_.opened, QList<QUrl>{QUrl::fromLocalFile(pdf)});
    EXPECT_EQ(commands_->lastPdf(), pdf);
    // The set-up wrote the copies box back in half-width digits; two copies are two pages.
    EXPECT_EQ(model_->setting(Setting::Copies), QStringLiteral("2"));
    EXPECT_EQ(test::pdfWords(pdf).size(), 2);
}

// Watches for the print's progress bar while the run lets events through: notes what it shows
// and presses its キャンセル once it has reached a number of pages.
class ProgressWatcher {
public:
    // A zero-interval timer calls look() whenever the print lets events through. If the print
    // never processes events, the watcher sees nothing.
    explicit ProgressWatcher(int cancelAtPage) : cancelAt_(cancelAtPage) {
        timer_.setInterval(0);
        QObject::connect(&timer_, &QTimer::timeout, [this] { look(); });
        timer_.start();
    }

    bool seen = false;
    QString title;
    QString cancelText;
    int maximum = 0;
    QString labelWhenCancelled;
    int valueWhenCancelled = -1;

private:
    void look() {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* bar = qobject_cast<QProgressDialog*>(widget);
            if (!bar || !bar->isVisible()) {
                continue;
            }
            seen = true;
            title = bar->windowTitle();
            maximum = bar->maximum();
            // Keeps the text of the last push button found on the dialog.
            for (QPushButton* button : bar->findChildren<QPushButton*>()) {
                cancelText = button->text();
            }
            // Cancels once, at the first look where the value has reached cancelAt. The
            // wasCanceled guard keeps the recorded label and value from that first time.
            if (bar->value() >= cancelAt_ && !bar->wasCanceled()) {
                labelWhenCancelled = bar->labelText();
                valueWhenCancelled = bar->value();
                bar->cancel();
            }
        }
    }

    int cancelAt_;
    QTimer timer_;
};

struct CopiesQuestionCase {
    const char* name;
    QString typed;
    bool asked;
    // Only checked when the case expects the question; otherwise it is the expected page total.
    int count; // as the question names it
};

// Test names in ctest's list read as the case, not as the row's bytes.
void PrintTo(const CopiesQuestionCase& c, std::ostream* out) {
    *out << c.name;
}

class CopiesQuestion : public PrintCommandsTest,
                       public ::testing::WithParamInterface<CopiesQuestionCase> {};

// Answered No (the default): nothing is printed at all, and no progress bar appears.
TEST_P(CopiesQuestion, MoreThanAHundredCopiesAreAskedForAndNoPrintsNothing) {
    const CopiesQuestionCase& c = GetParam();
    model_->setSetting(Setting::Copies, c.typed);
    // The watcher cancels at two pages, which matters only for the case that prints without
    // asking.
    ProgressWatcher watcher(2);
    commands_->printWaybill();

    ASSERT_FALSE(shown().isEmpty());
    // The question is recognised by its Yes/No buttons with No as the default. No answer is
    // scripted.
    const bool asked = shown()[0].buttons == Buttons::YesNoDefaultNo;
    EXPECT_EQ(asked, c.asked);
    if (c.asked) {
        EXPECT_EQ(shown()[0].title, caption);
        EXPECT_EQ(shown()[0].text,
                  QStringLiteral("印刷枚数が %1 枚です。印刷しますか？").arg(c.count));
        EXPECT_EQ(shown()[0].icon, Icon::Question);
        EXPECT_EQ(shown().size(), 1);
        EXPECT_FALSE(watcher.seen);
        // The folder has no files at all, hidden ones included, so a refused print leaves nothing
        // partial behind.
        EXPECT_TRUE(QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
        EXPECT_TRUE(shell_.opened.isEmpty());
    } else {
        // Not asked: it printed, and the bar's キャンセル stopped it after the second page.
        EXPECT_TRUE(shown()[0].text.startsWith(
            QStringLiteral("印刷を中止しました。\r\n%1 枚中 2 枚を印刷しました。").arg(c.count)))
            << shown()[0].text.toStdString();
        EXPECT_EQ(watcher.maximum, c.count);
        EXPECT_EQ(test::pdfWords(commands_->lastPdf()).size(), 2);
    }
}

// 101 is just over the limit, and full-width digits count as 200. 100.6 rounds up to 101 and so is
// asked. Exactly 100 is not asked: it prints with the bar, which the watcher cancels after two
// pages.
INSTANTIATE_TEST_SUITE_P(
    Counts, CopiesQuestion,
    ::testing::Values(
        CopiesQuestionCase{"a_slip_of_the_keys", QStringLiteral("1234567"), true, 1234567},
        CopiesQuestionCase{"hundred_and_one", QStringLiteral("101"), true, 101},
        CopiesQuestionCase{"full_width", QStringLiteral("２００"), true, 200},
        CopiesQuestionCase{"fraction_rounds_up_past_a_hundred", QStringLiteral("100.6"), true, 101},
        CopiesQuestionCase{"a_hundred_is_not_asked", QStringLiteral("100"), false, 100}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PrintCommandsTest, YesPrintsWithAProgressBarWhoseCancelEndsTheDocumentWithThePagesDone) {
    model_->setSetting(Setting::Copies, QStringLiteral("1234567"));
    dialogs_.scripted.answers = {Dialogs::Answer::Yes};
    // Five pages in, the watcher presses cancel.
    ProgressWatcher watcher(5);
    commands_->printWaybill();

    EXPECT_TRUE(watcher.seen);
    EXPECT_EQ(watcher.title, caption);
    EXPECT_EQ(watcher.cancelText, QStringLiteral("キャンセル"));
    EXPECT_EQ(watcher.maximum, 1234567);
    EXPECT_EQ(watcher.labelWhenCancelled, QStringLiteral("印刷中 5 / 1234567 枚"));
    ASSERT_EQ(watcher.valueWhenCancelled, 5);

    // The document was ended, not dropped: a whole PDF of the five pages, named and opened,
    // and told as cancelled with how far it came.
    ASSERT_EQ(shown().size(), 2);
    const QString pdf = dir_.filePath(QStringLiteral("送り状_20250307_093005.pdf"));
    EXPECT_EQ(shown()[1].text, QStringLiteral("印刷を中止しました。\r\n"
                                              "1234567 枚中 5 枚を印刷しました。\r\n"
                                              "印刷した分はPDFファイルにあります。\r\n") +
                                   QDir::toNativeSeparators(pdf));
    EXPECT_EQ(shell_.opened.size(), 1);
    const QList<test::PdfPage> pages = test::pdfWords(pdf);
    ASSERT_EQ(pages.size(), 5);
    for (const test::PdfPage& page : pages) {
        // Each of the five pages still carries the field "1" near 31 x 15.7 mm, within the
        // placement tolerance.
        EXPECT_LE(test::distanceToNearest(page, QStringLiteral("1"), 31, 15.7),
                  test::placeTolerance_mm);
    }
    // Only the finished PDF is left in the folder, with no temporary or hidden files beside it.
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QFileInfo(pdf).fileName()});
    // No progress bar is left behind.
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        EXPECT_EQ(qobject_cast<QProgressDialog*>(widget), nullptr);
    }
}

TEST_F(PrintCommandsTest, AFewPagesPrintWithoutAProgressBar) {
    // At fewPages copies no bar appears; if one did, the watcher would cancel it at page 1 and the
    // page count would come out short.
    model_->setSetting(Setting::Copies, QString::number(PrintCommands::fewPages));
    ProgressWatcher watcher(1);
    commands_->printWaybill();
    EXPECT_FALSE(watcher.seen);
    EXPECT_EQ(test::pdfWords(commands_->lastPdf()).size(), PrintCommands::fewPages);
}

struct FailureCase {
    const char* name;
    QString printer;
    QString pdfFolder;
    // Only texts that contain %1 get the native path of the PDF that was asked for.
    QString text; // %1: the PDF that was asked for
};

// Test names in ctest's list read as the case, not as the row's bytes.
void PrintTo(const FailureCase& c, std::ostream* out) {
    *out << c.name;
}

class PrintFailureMessage : public PrintCommandsTest,
                            public ::testing::WithParamInterface<FailureCase> {};

TEST_P(PrintFailureMessage, TellsWhyNothingWasPrinted) {
    const FailureCase& c = GetParam();
    // Each case builds its own commands, pointed at a subfolder of the temporary folder; "gone" is
    // never created.
    const QString folder = dir_.filePath(c.pdfFolder);
    PrintCommands commands(inFolder(folder));
    commands.setClock([] { return printedAt; });
    model_->setSetting(Setting::Printer, c.printer);

    commands.printWaybill();

    ASSERT_EQ(shown().size(), 1);
    EXPECT_EQ(shown()[0].title, caption);
    const QString pdf = QDir::toNativeSeparators(
        QDir(folder).filePath(QStringLiteral("送り状_20250307_093005.pdf")));
    // Texts without %1 are compared as they stand, because arg() on them would not fit the
    // expected message.
    EXPECT_EQ(shown()[0].text, c.text.contains(QLatin1String("%1")) ? c.text.arg(pdf) : c.text);
    EXPECT_EQ(shown()[0].icon, Icon::Warning);
    EXPECT_EQ(shown()[0].buttons, Buttons::Ok);
    EXPECT_TRUE(shell_.opened.isEmpty());
    // A failed print opens nothing and leaves lastPdf empty.
    EXPECT_TRUE(commands.lastPdf().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Failures, PrintFailureMessage,
    ::testing::Values(
        FailureCase{"printer_not_installed", QStringLiteral("もう無いプリンタ"), QString(),
                    QStringLiteral("プリンタ「もう無いプリンタ」が見つかりません。\r\n"
                                   "[設定]でプリンタを選択し直して下さい。")},
        FailureCase{"no_printer_chosen", QString(), QString(),
                    QStringLiteral("プリンタが選択されていません。\r\n"
                                   "[設定]でプリンタを選択して下さい。")},
        FailureCase{"pdf_folder_missing", builtInPdfPrinterName(), QStringLiteral("gone"),
                    QStringLiteral("PDFファイルを書き込めませんでした（フォルダがありません）。"
                                   "\r\n%1")}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------
TEST_F(PrintCommandsTest, PaperButtonWithoutMatchShowsTheBarAndTheUserDefinedMessage) {
    // Only A4, on a printer that accepts custom sizes: no matching paper is found, so the
    // user-defined size is kept and the user is warned.
    useDrivers({a4}, true);
    commands_->checkPaper();

    EXPECT_EQ(askedFor_, QStringList{builtInPdfPrinterName()});
    // The bar was visible while the driver listed its papers and is hidden again once the check
    // ends.
    EXPECT_EQ(barShownWhileAsked_, QList<bool>{true});
    EXPECT_TRUE(bar_->isHidden());
    ASSERT_EQ(shown().size(), 1);
    EXPECT_EQ(shown()[0].title, caption);
    EXPECT_EQ(shown()[0].text, customSizeWarning());
    EXPECT_EQ(shown()[0].icon, Icon::Warning);
    EXPECT_EQ(shown()[0].buttons, Buttons::Ok);
    // Every paper has been tested by the time the message shows: the bar is full.
    EXPECT_EQ(dialogs_.fillWidths, QList<int>{bar_->width()});
    EXPECT_EQ(model_->setting(Setting::PaperSize), QStringLiteral("256"));
}

TEST_F(PrintCommandsTest, PaperButtonOnAPrinterRefusingUserDefinedSizesSettlesOnA4) {
    // The printer refuses custom sizes, so A4 is chosen and the size boxes take its millimetres.
    useDrivers({a4}, false);
    commands_->checkPaper();
    ASSERT_EQ(shown().size(), 1);
    EXPECT_EQ(shown()[0].text, a4Warning());
    EXPECT_EQ(model_->setting(Setting::PaperSize), QStringLiteral("9"));
    EXPECT_EQ(model_->setting(Setting::PaperWidth), QStringLiteral("210"));
    EXPECT_EQ(model_->setting(Setting::PaperHeight), QStringLiteral("297"));
}

TEST_F(PrintCommandsTest, FoundPaperSaysNothing) {
    // The waybill paper is on the list, so it is taken silently, with widths written from tenths
    // of a millimetre to one decimal.
    useDrivers({a4, waybill}, false);
    commands_->checkPaper();
    EXPECT_TRUE(shown().isEmpty());
    EXPECT_EQ(model_->setting(Setting::PaperSize), QStringLiteral("257"));
    EXPECT_EQ(model_->setting(Setting::PaperWidth), QStringLiteral("220.1"));
    EXPECT_EQ(model_->setting(Setting::PaperHeight), QStringLiteral("127.0"));
}

TEST_F(PrintCommandsTest, PrinterChosenWhileTheWindowIsShownRunsTheAnnouncedCheck) {
    useDrivers({a4}, true);
    // The choice is made on the model; the check runs only when onPrinterChosen is called with
    // true.
    model_->setPrinters({QStringLiteral("P1"), QStringLiteral("P2")}, QStringLiteral("P1"));
    model_->choosePrinter(QStringLiteral("P2"));
    commands_->onPrinterChosen(true);
    EXPECT_EQ(askedFor_, QStringList{QStringLiteral("P2")});
    EXPECT_EQ(shown().size(), 1);
    EXPECT_EQ(barShownWhileAsked_, QList<bool>{true});
}

TEST_F(PrintCommandsTest, PrinterChosenDuringStartUpRunsNoCheck) {
    useDrivers({a4}, true);
    // During start-up the printer choice leaves the stored size untouched, here 0, and no driver
    // is asked.
    model_->setSetting(Setting::PaperSize, QStringLiteral("0"));
    commands_->onPrinterChosen(false);
    EXPECT_TRUE(askedFor_.isEmpty());
    EXPECT_TRUE(shown().isEmpty());
    EXPECT_EQ(model_->setting(Setting::PaperSize), QStringLiteral("0"));
}

TEST_F(PrintCommandsTest, SilentCheckOfAFirstStartFillsTheBoxesWithoutAWord) {
    useDrivers({a4}, false);
    // The silent check behaves like the refusing printer case, but without the bar or any message.
    commands_->silentPaperCheck();
    EXPECT_TRUE(shown().isEmpty());
    EXPECT_EQ(barShownWhileAsked_, QList<bool>{false});
    EXPECT_EQ(model_->setting(Setting::PaperSize), QStringLiteral("9"));
}

// The built-in PDF printer takes every size: 取得 settles on the user-defined size without
// telling the user that the printer lacks the waybill's paper.
TEST_F(PrintCommandsTest, PaperButtonOnTheBuiltInPdfPrinterSaysNothingAboutItself) {
    // No driver factory is set, so the commands' own driver for the PDF printer answers. Starting
    // from A4, the check ends on 256 without a word.
    model_->setSetting(Setting::Printer, builtInPdfPrinterName());
    model_->setSetting(Setting::PaperSize, QStringLiteral("9"));
    commands_->checkPaper();
    EXPECT_TRUE(shown().isEmpty()) << shown().value(0).text.toStdString();
    EXPECT_EQ(model_->setting(Setting::PaperSize), QStringLiteral("256"));
    // As wide as the cash-on-delivery form prints: its day cells end at 230.9 mm.
    EXPECT_EQ(model_->setting(Setting::PaperWidth), QStringLiteral("231"));
    EXPECT_EQ(model_->setting(Setting::PaperHeight), QStringLiteral("127"));
}

// A PDF that runs out of disk is told as a failure, with the reason and the file, and nothing of
// it is left; never as printed.
TEST_F(PrintCommandsTest, PdfOnAFullDiskIsToldWithTheReasonAndLeavesNothing) {
    // The test is skipped with the disk's reason when no small disk can be mounted here.
    test::SmallDisk disk;
    if (!disk.mounted()) {
        GTEST_SKIP() << disk.why().toStdString();
    }
    // Leaves only a little room on the disk, so writing the PDF fails partway through.
    ASSERT_TRUE(disk.fillLeaving(4));
    PrintCommands commands(inFolder(disk.path()));
    commands.setClock([] { return printedAt; });
    model_->setSetting(Setting::Printer, builtInPdfPrinterName());

    commands.printWaybill();

    ASSERT_EQ(shown().size(), 1);
    EXPECT_EQ(
        shown()[0].text,
        QStringLiteral("PDFファイルを書き込めませんでした（ディスクの空きがありません）。"
                       "\r\n") +
            QDir::toNativeSeparators(disk.filePath(QStringLiteral("送り状_20250307_093005.pdf"))));
    EXPECT_EQ(shown()[0].icon, Icon::Warning);
    EXPECT_TRUE(shell_.opened.isEmpty());
    EXPECT_TRUE(commands.lastPdf().isEmpty());
    // Nothing is left on the disk, not even a partial PDF.
    EXPECT_EQ(QDir(disk.path()).entryList(QDir::Files | QDir::NoDotAndDotDot), QStringList());
}

} // namespace
} // namespace vr
