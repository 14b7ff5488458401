// A group printed on a real printer goes to it in parts: read back from a queue whose backend
// keeps every job apart (cups_test.sh's waybill_recorder), the parts together are the pages one
// document on the built-in PDF printer gives, in the same order; a cancel stops after the part
// in hand and says how many members went to the printer.
#include "cod/cod_kind.h"
#include "cod/settings_layout.h"
#include "core/files/address_book_files.h"
#include "core/files/cp932_lines.h"
#include "core/files/settings_writer.h"
#include "core/model/waybill_model.h"
#include "core/ui/editor_context.h"
#include "core/ui/group_printing.h"
#include "platform/qt/fonts.h"
#include "platform/qt/print_job.h"
#include "platform/qt/printers.h"
#include "tests/platform/qt/cups/cups_server.h"
#include "tests/support/editor_process.h"
#include "tests/support/sample_waybill.h"
#include "tests/support/scripted_dialogs.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProgressDialog>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>

namespace vr {
namespace {

// The queue whose backend keeps each job as its own PDF and logs its arrival.
const QString queue = QStringLiteral("waybill_recorder");

using cups_testing::env;
using cups_testing::jobsDrained;
using cups_testing::output;

// id is the server's job number, name is the job title, and pdf is the file "<id>.pdf" in the
// recording folder.
struct RecordedJob {
    int id = 0;
    QString name;
    QString pdf;
};

// The jobs the recording backend received, in the order they arrived.
QList<RecordedJob> recordedJobs() {
    QList<RecordedJob> jobs;
    // Tab-separated lines of the form "id, unused field, title". A missing file means no job
    // arrived, giving an empty list.
    QFile arrivals(QDir(env("VR_CUPS_RECORDED")).filePath(QStringLiteral("arrivals")));
    if (!arrivals.open(QIODevice::ReadOnly)) {
        return jobs;
    }
    for (const QString& line : QString::fromUtf8(arrivals.readAll()).split(u'\n')) {
        const QStringList fields = line.split(u'\t');
        // Lines with any other field count, such as the empty one after the final newline, are
        // skipped.
        if (fields.size() == 3) {
            jobs.append(
                {fields[0].toInt(), fields[2],
                 QDir(env("VR_CUPS_RECORDED")).filePath(fields[0] + QStringLiteral(".pdf"))});
        }
    }
    // Ordered by job number, so the result follows the server's numbering, not the line order of
    // the log.
    std::sort(jobs.begin(), jobs.end(),
              [](const RecordedJob& a, const RecordedJob& b) { return a.id < b.id; });
    return jobs;
}

void forgetRecordedJobs() {
    QDir folder(env("VR_CUPS_RECORDED"));
    // Hidden files go too, so each test starts with an empty arrivals log.
    for (const QString& file : folder.entryList(QDir::Files | QDir::Hidden)) {
        folder.remove(file);
    }
}

// Each page's text in drawing order, blanks made single: what a page says, wherever the printer's
// margins put it.
QStringList pageTexts(const QString& pdf) {
    QStringList pages;
    const QString text =
        output(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), pdf, QStringLiteral("-")});
    // pdftotext ends each page with a form feed; the blank piece after the last one is dropped.
    // simplified() folds line breaks and runs of blanks, so pages printed with different margins
    // compare equal.
    for (const QString& page : text.split(u'\f')) {
        if (!page.trimmed().isEmpty()) {
            pages.append(page.simplified());
        }
    }
    return pages;
}

QStringList namesOfJobs(const QList<RecordedJob>& jobs) {
    QStringList names;
    for (const RecordedJob& job : jobs) {
        names << job.name;
    }
    return names;
}

QStringList pagesOfJobs(const QList<RecordedJob>& jobs) {
    QStringList pages;
    for (const RecordedJob& job : jobs) {
        pages += pageTexts(job.pdf);
    }
    return pages;
}

// Two-digit, zero-padded number: 7 gives 会員07. The same name goes into the waybills, the group
// records and the page checks.
QString memberName(int n) {
    return QStringLiteral("会員%1").arg(n, 2, 10, QLatin1Char('0'));
}

class CupsParts : public ::testing::Test {
protected:
    static void SetUpTestSuite() { cups_testing::startApplication("test_cups_parts"); }

    // The server's environment must come from the script. Earlier jobs must be finished before the
    // log is cleared, or they could land in this test's arrivals.
    void SetUp() override {
        ASSERT_FALSE(env("CUPS_SERVER").isEmpty())
            << "run through tests/platform/qt/cups/cups_test.sh";
        ASSERT_TRUE(QFileInfo(env("VR_CUPS_RECORDED")).isDir());
        ASSERT_TRUE(jobsDrained());
        forgetRecordedJobs();
    }

    // The sample waybill with this recipient, saved as the editor saves a waybill.
    QString waybill(int n) {
        // waybill(0) serves as the single file given with a group; waybill(n) for n ≥ 1 is one
        // file per member in a list.
        auto model = test::loadSampleWaybill();
        model->setField(model->kind().roles.recipient.name, memberName(n));
        QString path = home_.filePath(QStringLiteral("waybill%1.txt").arg(n));
        EXPECT_TRUE(writeSettingsFile(*model, path, cod::settingsLayout()));
        return path;
    }

    // Group 1 under the home folder: members ■01 … marked, each with its own name.
    void makeGroup(int members) {
        const QString folder = home_.filePath(QStringLiteral("Add_Data/Gro1"));
        QDir().mkpath(folder);
        for (int n = 1; n <= members; ++n) {
            // A record of addressRecordLineCount lines, the unset ones left empty, written in
            // CP932 to a file named ■ plus the two-digit number, such as ■03.
            QStringList record(addressRecordLineCount);
            record[AddressRecord::PostalCode] = QStringLiteral("100-0001");
            record[AddressRecord::AddressLine1] = QStringLiteral("東京都千代田区");
            record[AddressRecord::Name] = memberName(n);
            record[AddressRecord::Phone] = QStringLiteral("03-1234-5678");
            QFile file(folder + QStringLiteral("/■%1").arg(n, 2, 10, QLatin1Char('0')));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(cp932Lines(record));
        }
    }

    // HOME and XDG_CONFIG_HOME point into the temporary home, so the tool finds the group and its
    // settings there. The kind is always cod. Returns −1 when the process did not exit normally.
    int runTool(const QStringList& arguments, QString* err = nullptr) {
        QProcess tool;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), home_.path());
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"),
                           home_.filePath(QStringLiteral(".config")));
        tool.setProcessEnvironment(environment);
        tool.start(QStringLiteral(VR_BIN_DIR "/vrparcel-print"),
                   QStringList{QStringLiteral("--kind"), QStringLiteral("cod")} + arguments);
        EXPECT_TRUE(tool.waitForFinished(120000));
        if (err) {
            *err = QString::fromUtf8(tool.readAllStandardError());
        }
        return tool.exitStatus() == QProcess::NormalExit ? tool.exitCode() : -1;
    }

    QString caption() const { return cod::codKind().caption; }

    QTemporaryDir home_;
};

// ---------------------------------------------------------------------------------------------
struct PartsCase {
    const char* name;
    int members; // group members, or waybill files when not a group
    bool group;
    QStringList options; // besides the printer and the files
    // In these cases the ranges cover the members in printing order. Seven members give parts of
    // 1, 2 and 4 members; resumed from the third, they give parts of 1, 2 and 2.
    QStringList parts;   // the jobs' names after the caption
    QList<int> printed;  // the members on the pages, in order
};

// Gives gtest the case's name to show instead of the struct's bytes.
void PrintTo(const PartsCase& c, std::ostream* out) {
    *out << c.name;
}

class PartsOfAGroup : public CupsParts, public ::testing::WithParamInterface<PartsCase> {};

TEST_P(PartsOfAGroup, PrintTheOneDocumentsPagesInItsOrder) {
    const PartsCase& c = GetParam();
    QStringList files;
    if (c.group) {
        makeGroup(c.members);
        files << waybill(0);
    } else {
        for (int n = 1; n <= c.members; ++n) {
            files << waybill(n);
        }
    }
    QString err;
    // The printer run must succeed, and its error output is shown if it does not.
    ASSERT_EQ(runTool(QStringList{QStringLiteral("--printer"), queue} + c.options + files, &err), 0)
        << err.toStdString();
    ASSERT_TRUE(jobsDrained());
    const QList<RecordedJob> jobs = recordedJobs();

    QStringList names;
    for (const RecordedJob& job : jobs) {
        names << job.name;
    }
    QStringList expected;
    for (const QString& part : c.parts) {
        expected << caption() + QLatin1Char(' ') + part;
    }
    EXPECT_EQ(names, expected);

    // The same waybills as one document, from the built-in PDF printer.
    const QString whole = home_.filePath(QStringLiteral("whole.pdf"));
    // The same options and files go to one PDF, which serves as the reference for the pages of the
    // parts.
    ASSERT_EQ(runTool(QStringList{QStringLiteral("--pdf"), whole} + c.options + files), 0);
    const QStringList oneDocument = pageTexts(whole);
    const QStringList inParts = pagesOfJobs(jobs);
    EXPECT_EQ(inParts, oneDocument);
    // One entry per page, with copies side by side: seven members at two copies each give 14
    // pages.
    ASSERT_EQ(inParts.size(), c.printed.size());
    for (qsizetype i = 0; i < inParts.size(); ++i) {
        EXPECT_TRUE(inParts[i].contains(memberName(c.printed[i])))
            << "page " << i + 1 << ": " << inParts[i].toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Groups, PartsOfAGroup,
    ::testing::Values(PartsCase{"group_of_seven_with_two_copies",
                                7,
                                true,
                                {"--group", "1", "--copies", "2"},
                                {"1–1 / 7", "2–3 / 7", "4–7 / 7"},
                                {1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7}},
                      PartsCase{"group_resumed_from_the_third",
                                7,
                                true,
                                {"--group", "1", "--from", "3"},
                                {"3–3 / 7", "4–5 / 7", "6–7 / 7"},
                                {3, 4, 5, 6, 7}},
                      PartsCase{
                          "list_of_three_files", 3, false, {}, {"1–1 / 3", "2–3 / 3"}, {1, 2, 3}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------
// キャンセル clicked when the progress stands at cancelAt.
class CancelAt final : public PrintProgress {
public:
    explicit CancelAt(int at) : at_(at) {}
    void begin(const QString&, int) override {}
    // Returning false is the cancel. With at_ 0 the first advance already cancels, yet the loop
    // below still hands over the first part.
    bool advance(int value) override { return value < at_; }
    void setLabel(const QString&) override {}
    void end() override {}

private:
    int at_;
};

struct CancelCase {
    const char* name;
    int cancelAt;      // members printed when キャンセル is clicked
    QStringList parts; // the jobs that reach the printer
    int handedOver;    // members in them
};

void PrintTo(const CancelCase& c, std::ostream* out) {
    *out << c.name;
}

class CancelBetweenParts : public CupsParts, public ::testing::WithParamInterface<CancelCase> {};

TEST_P(CancelBetweenParts, StopsAfterThePartInHandAndSaysHowManyWent) {
    const CancelCase& c = GetParam();
    constexpr int members = 7;
    std::vector<std::unique_ptr<WaybillModel>> waybills;
    for (int n = 1; n <= members; ++n) {
        auto model = test::loadSampleWaybill();
        model->setField(model->kind().roles.recipient.name, memberName(n));
        waybills.push_back(std::move(model));
    }
    PrintJob job(queue, QString());
    job.setGroup(0, members, members);
    job.setGroupProgress(std::make_unique<CancelAt>(c.cancelAt), QString());
    ASSERT_TRUE(job.start(*waybills.front()));
    int n = 1;
    for (; n <= members && job.next(n, QString()); ++n) {
        job.printWaybill(*waybills[std::size_t(n - 1)], *cod::codKind().printLayout);
    }
    ScriptedDialogs dialogs;
    RecordingShell shell;
    WindowVoice voice(dialogs, shell, caption());
    // finish reports the cancel through the scripted dialogs.
    EXPECT_TRUE(job.finish(voice));

    EXPECT_EQ(n, c.handedOver + 1) << "the members after the part in hand are not printed";
    EXPECT_TRUE(job.cancelled());
    EXPECT_EQ(job.handedOver(), c.handedOver);
    EXPECT_EQ(job.membersBehind(), c.handedOver) << "a resumed print goes on after them";
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_EQ(
        dialogs.shown[0].text,
        QStringLiteral("印刷を中止しました。\r\n7 件中 %1 件を印刷しました。").arg(c.handedOver));

    ASSERT_TRUE(jobsDrained());
    const QList<RecordedJob> jobs = recordedJobs();
    QStringList names;
    for (const RecordedJob& recorded : jobs) {
        names << recorded.name;
    }
    QStringList expected;
    for (const QString& part : c.parts) {
        expected << caption() + QLatin1Char(' ') + part;
    }
    EXPECT_EQ(names, expected);
    const QStringList pages = pagesOfJobs(jobs);
    ASSERT_EQ(pages.size(), c.handedOver);
    for (qsizetype i = 0; i < pages.size(); ++i) {
        EXPECT_TRUE(pages[i].contains(memberName(int(i) + 1))) << pages[i].toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cancels, CancelBetweenParts,
    ::testing::Values(CancelCase{"during_the_first_part", 0, {"1–1 / 7"}, 1},
                      CancelCase{"inside_the_second_part", 2, {"1–1 / 7", "2–3 / 7"}, 3},
                      CancelCase{"as_the_third_part_begins", 3, {"1–1 / 7", "2–3 / 7"}, 3}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------
// The editor's 連続印刷 on a printer: キャンセル clicked in the first part stops once that part has
// gone, and the next 連続印刷 offers to go on after it, in parts again.
TEST_F(CupsParts, EditorsCancelledGroupGoesOnAfterThePartsThatWent) {
    makeGroup(7);
    auto model = test::loadSampleWaybill();
    ASSERT_TRUE(model->choosePrinter(queue));
    ScriptedDialogs dialogs;
    RecordingShell shell;
    GroupPrinting printing(EditorContext{*model, dialogs, shell, Folders{}, home_.path()});
    printing.setHandOver({1, home_.filePath(QStringLiteral("Add_Data/Gro1")), {}});

    // Clicked as soon as the progress box first lets events through, before the first member.
    QTimer::singleShot(0, [] {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (auto* box = qobject_cast<QProgressDialog*>(window)) {
                box->cancel();
            }
        }
    });
    printing.print();
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_EQ(dialogs.shown[0].text,
              QStringLiteral("印刷を中止しました。\r\n7 件中 1 件を印刷しました。"));
    // One member went, so a later run resumes from index 1, that is ■02.
    EXPECT_EQ(printing.resumeIndex(), 1);
    ASSERT_TRUE(jobsDrained());
    EXPECT_EQ(namesOfJobs(recordedJobs()), QStringList{caption() + QStringLiteral(" 1–1 / 7")});

    // Clears the first run's jobs and dialogs, then scripts Yes to the resume question.
    forgetRecordedJobs();
    dialogs.shown.clear();
    dialogs.answers = {Dialogs::Answer::Yes};
    printing.print();
    ASSERT_EQ(dialogs.shown.size(), 1) << "a printer that took everything says nothing more";
    EXPECT_EQ(dialogs.shown[0].text, resumeQuestion(1, QStringLiteral("■02")));
    ASSERT_TRUE(jobsDrained());
    const QList<RecordedJob> jobs = recordedJobs();
    EXPECT_EQ(namesOfJobs(jobs), (QStringList{caption() + QStringLiteral(" 2–2 / 7"),
                                              caption() + QStringLiteral(" 3–4 / 7"),
                                              caption() + QStringLiteral(" 5–7 / 7")}));
    const QStringList pages = pagesOfJobs(jobs);
    // Members 2 to 7, one page each, hence i + 2 below.
    ASSERT_EQ(pages.size(), 6);
    for (qsizetype i = 0; i < pages.size(); ++i) {
        EXPECT_TRUE(pages[i].contains(memberName(int(i) + 2))) << pages[i].toStdString();
    }
}

} // namespace
} // namespace vr
