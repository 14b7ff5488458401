// The message boxes and the input box as the user sees them: real Qt dialogs, answered by
// clicking their buttons while they are open. And the manual page: installed beside the
// programs, and named in a message when the desktop cannot open it.
#include "cod/cod_kind.h"
#include "core/model/waybill_model.h"
#include "core/ui/editor_app.h"
#include "core/ui/image_button.h"
#include "core/ui/main_window.h"
#include "core/base/maker.h"
#include "platform/widgets/dialogs.h"
#include "platform/widgets/manual.h"
#include "platform/widgets/shell.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

using namespace vr;

Q_DECLARE_METATYPE(vr::Dialogs::Buttons)
Q_DECLARE_METATYPE(vr::Dialogs::Answer)

namespace {

// What an open dialog showed, read while it was open.
struct Seen {
    QString title;
    QStringList buttons; // sorted: the desktop decides their order
    QString defaultButton;
    QString text;
    int width = 0;
};

QList<QAbstractButton*> buttonsOf(QWidget* dialog) {
    QList<QAbstractButton*> found;
    for (QAbstractButton* button : dialog->findChildren<QAbstractButton*>()) {
        if (button->isVisible())
            found.append(button);
    }
    return found;
}

// Waits for the next modal dialog, reads it and clicks the button with the given text (none:
// presses Escape). Runs inside the dialog's own event loop.
void answerNextDialog(Seen& seen, const QString& click) {
    auto* timer = new QTimer(qApp);
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, &seen, click] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (!dialog || !dialog->isVisible())
            return;
        timer->stop();
        timer->deleteLater();
        seen.title = dialog->windowTitle();
        seen.width = dialog->width();
        QAbstractButton* target = nullptr;
        for (QAbstractButton* button : buttonsOf(dialog)) {
            seen.buttons.append(button->text());
            auto* push = qobject_cast<QPushButton*>(button);
            if (push && push->isDefault())
                seen.defaultButton = push->text();
            if (button->text() == click)
                target = button;
        }
        seen.buttons.sort();
        for (QLabel* label : dialog->findChildren<QLabel*>()) {
            if (!label->text().isEmpty() && label->isVisible())
                seen.text += label->text();
        }
        if (target)
            target->click();
        else
            QTest::keyClick(dialog, Qt::Key_Escape);
    });
    timer->start();
}

class FailingShell : public Shell {
public:
    QList<QUrl> opened;
    bool answer = false;
    bool openUrl(const QUrl& url) override {
        opened.append(url);
        return answer;
    }
    bool startProgram(const QString&, const QStringList&) override { return true; }
};

class RecordingDialogs : public Dialogs {
public:
    struct Shown {
        QString title, text;
        Icon icon;
        Buttons buttons;
    };
    QList<Shown> shown;
    Answer message(const QString& title, const QString& text, Icon icon, Buttons buttons) override {
        shown.append({title, text, icon, buttons});
        return Answer::Ok;
    }
    std::optional<QString> input(const QString&, const QString&, const QString&) override {
        return std::nullopt;
    }
};

} // namespace

class DialogsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { prepareEditorApplication(); }

    void messageBoxesSpeakJapanese_data() {
        QTest::addColumn<Dialogs::Buttons>("buttons");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QString>("defaultButton");
        QTest::addColumn<QString>("click"); // empty: Escape
        QTest::addColumn<Dialogs::Answer>("answer");
        using B = Dialogs::Buttons;
        using A = Dialogs::Answer;
        const QString ok = QStringLiteral("OK"), cancel = QStringLiteral("キャンセル"),
                      yes = QStringLiteral("はい"), no = QStringLiteral("いいえ");
        QTest::newRow("OK alone") << B::Ok << QStringList{ok} << ok << ok << A::Ok;
        QTest::newRow("OK alone, closed by Escape")
            << B::Ok << QStringList{ok} << ok << QString() << A::Ok;
        QTest::newRow("yes or no, yes chosen")
            << B::YesNo << QStringList{no, yes} << yes << yes << A::Yes;
        QTest::newRow("yes or no, no chosen")
            << B::YesNo << QStringList{no, yes} << yes << no << A::No;
        QTest::newRow("no by default, Escape")
            << B::YesNoDefaultNo << QStringList{no, yes} << no << QString() << A::No;
        QTest::newRow("no by default, yes chosen")
            << B::YesNoDefaultNo << QStringList{no, yes} << no << yes << A::Yes;
        QTest::newRow("OK or cancel, OK chosen")
            << B::OkCancel << QStringList{ok, cancel} << ok << ok << A::Ok;
        QTest::newRow("OK or cancel, cancel chosen")
            << B::OkCancel << QStringList{ok, cancel} << ok << cancel << A::Cancel;
    }
    // The buttons read the product's own words on any machine, and the title is exactly the
    // text given: nothing of the program's name is added to it.
    void messageBoxesSpeakJapanese() {
        QFETCH(Dialogs::Buttons, buttons);
        QFETCH(QStringList, texts);
        QFETCH(QString, defaultButton);
        QFETCH(QString, click);
        QFETCH(Dialogs::Answer, answer);
        QWidget owner;
        owner.setWindowTitle(QStringLiteral("ハコリオ-代金引換[Vorelleアプリ]"));
        owner.show();
        QtDialogs dialogs(&owner);
        Seen seen;
        answerNextDialog(seen, click);

        const Dialogs::Answer got =
            dialogs.message(QStringLiteral("削除"), QStringLiteral("削除しますか？"),
                            Dialogs::Icon::Question, buttons);

        QCOMPARE(seen.title, QStringLiteral("削除"));
        QCOMPARE(seen.buttons, texts);
        QCOMPARE(seen.defaultButton, defaultButton);
        QVERIFY(seen.text.contains(QStringLiteral("削除しますか？")));
        QCOMPARE(got, answer);
    }

    void titleIsNotCut_data() {
        QTest::addColumn<QString>("title");
        QTest::newRow("an editor's caption") << QStringLiteral("ハコリオ-代金引換[Vorelleアプリ]");
        QTest::newRow("the companions' title") << QStringLiteral("[Vorelleアプリ]");
        QTest::newRow("the freight-collect caption")
            << QStringLiteral("ハコリオ-着払連票[Vorelleアプリ]");
    }
    // A short message in a box no wider than its text would show the title cut: the box is as
    // wide as the title in the bold face of title bars and the room of the bar's own buttons.
    void titleIsNotCut() {
        QFETCH(QString, title);
        QtDialogs dialogs;
        Seen seen;
        answerNextDialog(seen, QStringLiteral("OK"));

        dialogs.message(title, QStringLiteral("OK?"), Dialogs::Icon::None, Dialogs::Buttons::Ok);

        QCOMPARE(seen.title, title);
        QFont bold = QApplication::font();
        bold.setBold(true);
        QVERIFY2(seen.width >= QFontMetrics(bold).horizontalAdvance(title) + 100,
                 qPrintable(QString::number(seen.width)));
    }

    // The desktop adds the application's display name to every title it shows when one is set;
    // the editors set none, so "削除" stays "削除".
    void noNameIsAddedToTitles() {
        QCOMPARE(QGuiApplication::applicationDisplayName(), QCoreApplication::applicationName());
    }

    void inputBoxSpeaksJapanese_data() {
        QTest::addColumn<QString>("click");
        QTest::addColumn<bool>("answered");
        QTest::newRow("OK") << QStringLiteral("OK") << true;
        QTest::newRow("cancel") << QStringLiteral("キャンセル") << false;
    }
    void inputBoxSpeaksJapanese() {
        QFETCH(QString, click);
        QFETCH(bool, answered);
        QtDialogs dialogs;
        Seen seen;
        answerNextDialog(seen, click);

        const std::optional<QString> got =
            dialogs.input(QStringLiteral("口座番号"), QStringLiteral("名前を入力して下さい"),
                          QStringLiteral("本店"));

        QCOMPARE(seen.title, QStringLiteral("口座番号"));
        QCOMPARE(seen.buttons, (QStringList{QStringLiteral("OK"), QStringLiteral("キャンセル")}));
        QVERIFY(seen.text.contains(QStringLiteral("名前を入力して下さい")));
        QCOMPARE(got.has_value(), answered);
        if (answered)
            QCOMPARE(*got, QStringLiteral("本店"));
    }

    // What Qt itself shows in our windows speaks Japanese as well: the edit menu of a text box
    // and the standard buttons. Shortcut keys and mnemonics stay as keyboards print them.
    void qtsOwnTextsSpeakJapanese() {
        const QRegularExpression english(QStringLiteral("[A-Za-z]"));
        const auto readable = [](QString text) {
            text = text.section(QLatin1Char('\t'), 0, 0); // the shortcut after the tab
            text.remove(QRegularExpression(QStringLiteral("\\(&.\\)")));
            return text.remove(QLatin1Char('&'));
        };
        QLineEdit edit(QStringLiteral("山田"));
        std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
        QStringList entries;
        for (QAction* action : menu->actions()) {
            if (!action->isSeparator())
                entries << readable(action->text());
        }
        QCOMPARE(entries.size(), 7);
        for (const QString& entry : entries)
            QVERIFY2(!entry.contains(english), qPrintable(entry));

        QDialogButtonBox buttons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel |
                                 QDialogButtonBox::Yes | QDialogButtonBox::No |
                                 QDialogButtonBox::Close);
        QStringList texts;
        for (QAbstractButton* button : buttons.buttons())
            texts << readable(button->text());
        texts.sort();
        QStringList expected{QStringLiteral("OK"), QStringLiteral("キャンセル"),
                             QStringLiteral("はい"), QStringLiteral("いいえ"),
                             QStringLiteral("閉じる")};
        expected.sort();
        QCOMPARE(texts, expected);
    }

    // The build puts the manual beside the programs, whole and with nothing to fetch.
    void manualLiesBesideThePrograms() {
        QFile page(manualPath(QStringLiteral(VR_BIN_DIR)));
        QVERIFY2(page.open(QIODevice::ReadOnly), qPrintable(page.fileName()));
        const QString html = QString::fromUtf8(page.readAll());
        QVERIFY(html.contains(QStringLiteral("<meta charset=\"utf-8\">")));
        QVERIFY(html.contains(QStringLiteral("</html>")));
        const QRegularExpression outside(
            QStringLiteral(R"((src|href)\s*=|<link|<script|<img|url\()"),
            QRegularExpression::CaseInsensitiveOption);
        QVERIFY2(!outside.match(html).hasMatch(), qPrintable(outside.match(html).captured()));
        for (const char* topic :
             {"代金引換連票", "普通連票", "着払連票", "プリンタ用紙設定", "印刷位置調節", "書体",
              "vrparcel-print", "yuuP_D.ini", "Add_Data", "vrpath.txt"})
            QVERIFY2(html.contains(QString::fromUtf8(topic)), topic);
    }

    void manualWithoutAHandlerIsNamed_data() {
        QTest::addColumn<bool>("opened");
        QTest::newRow("the desktop opens it") << true;
        QTest::newRow("the desktop has no handler") << false;
    }
    void manualWithoutAHandlerIsNamed() {
        QFETCH(bool, opened);
        FailingShell shell;
        shell.answer = opened;
        RecordingDialogs dialogs;

        openManual(shell, dialogs, QStringLiteral("/opt/parcel/"), QStringLiteral("題"));

        QCOMPARE(shell.opened,
                 QList<QUrl>{QUrl::fromLocalFile(QStringLiteral("/opt/parcel/vrparcel.htm"))});
        QCOMPARE(dialogs.shown.size(), opened ? 0 : 1);
        if (!opened) {
            QCOMPARE(dialogs.shown[0].title, QStringLiteral("題"));
            QVERIFY(dialogs.shown[0].text.endsWith(QStringLiteral("\r\n/opt/parcel/vrparcel.htm")));
            QCOMPARE(dialogs.shown[0].buttons, Dialogs::Buttons::Ok);
        }
    }

    // The editor's ♪ image without a handler for web pages: the address is given instead.
    void editorNamesTheMakerPageItCannotOpen() {
        FailingShell shell;
        RecordingDialogs dialogs;
        WaybillModel model(cod::codKind());
        QTemporaryDir pdfs;
        MainWindow window(model, WindowServices{dialogs, shell, Folders{}, false, pdfs.path()});
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        ImageButton* page = window.image(3);
        QVERIFY(page);

        QTest::mouseRelease(page, Qt::LeftButton, {}, page->rect().center());

        QCOMPARE(shell.opened, QList<QUrl>{makerWebPage()});
        QCOMPARE(dialogs.shown.size(), 1);
        QCOMPARE(dialogs.shown[0].title, cod::codKind().caption);
        QCOMPARE(dialogs.shown[0].text,
                 QStringLiteral("ホームページを開くプログラムが見つかりません。\r\n"
                                "次のアドレスをブラウザで開いて下さい。\r\n") +
                     makerWebPage().toString());
        QCOMPARE(dialogs.shown[0].buttons, Dialogs::Buttons::Ok);
    }

    // The editor's ? image: the message is titled with the window caption.
    void editorNamesTheManualItCannotOpen() {
        FailingShell shell;
        RecordingDialogs dialogs;
        WaybillModel model(cod::codKind());
        Folders folders;
        folders.programFolder = QStringLiteral("/opt/parcel");
        QTemporaryDir pdfs;
        MainWindow window(model, WindowServices{dialogs, shell, folders, false, pdfs.path()});
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        ImageButton* manual = window.image(4);
        QVERIFY(manual);

        QTest::mouseRelease(manual, Qt::LeftButton, {}, manual->rect().center());

        QCOMPARE(dialogs.shown.size(), 1);
        QCOMPARE(dialogs.shown[0].title, cod::codKind().caption);
        QVERIFY(dialogs.shown[0].text.contains(QStringLiteral("/opt/parcel/vrparcel.htm")));
    }
};

QTEST_MAIN(DialogsTest)
#include "dialogs_test.moc"
