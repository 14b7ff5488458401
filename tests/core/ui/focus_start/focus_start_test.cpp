// The window as the next parcel meets it: the groups a start brings back, the focus after a list
// or a message box closed, and the copies box, where a stray digit prints that many pages.
#include "tests/support/scripted_dialogs.h"
#include "cod/cod_kind.h"
#include "cod/settings_layout.h"
#include "core/files/account_file.h"
#include "core/files/settings_writer.h"
#include "core/files/startup_restore.h"
#include "core/model/waybill_model.h"
#include "core/text/codepage.h"
#include "core/ui/account_list.h"
#include "core/ui/image_button.h"
#include "core/ui/main_window.h"
#include "core/ui/print_commands.h"
#include "core/ui/select_all_edit.h"
#include "platform/qt/fonts.h"
#include "platform/qt/printers.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace vr;

class FocusStartTest : public QObject {
    Q_OBJECT

    QTemporaryDir temp;
    QTemporaryDir pdfFolder;
    Folders folders;
    ScriptedDialogs dialogs;
    RecordingShell shell;
    std::unique_ptr<WaybillModel> model;
    std::unique_ptr<MainWindow> window;

    QLineEdit* field(int i) {
        return window->findChild<QLineEdit*>(QStringLiteral("Text1(%1)").arg(i));
    }
    QLineEdit* copies() { return window->copiesBox(); }
    QWidget* focused() { return QApplication::focusWidget(); }

    // The window over real folders: the address book beside the editor and the shared account
    // folder, so that 口座 shows its list.
    void open() {
        window.reset();
        QDir dir(temp.path());
        QVERIFY(dir.mkpath(QStringLiteral("Apps/Parcel")));
        QVERIFY(dir.mkpath(QStringLiteral("config/Parcel")));
        folders.programFolder = temp.filePath(QStringLiteral("Apps/Parcel"));
        folders.rootFolder = temp.filePath(QStringLiteral("root")) + QLatin1Char('/');
        folders.perUserFolder = temp.filePath(QStringLiteral("config/Parcel"));
        folders.settingsFile = folders.perUserFolder + QStringLiteral("/yuuP_D.ini");
        QVERIFY(QDir().mkpath(sharedAccountFolder(folders.rootFolder)));
        QFile book(folders.programFolder + QStringLiteral("/vrnames"));
        QVERIFY(book.open(QIODevice::WriteOnly) && book.write("address book") > 0);
        book.close();
        window = std::make_unique<MainWindow>(
            *model, WindowServices{dialogs, shell, folders, false, pdfFolder.path()});
        window->show();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
    }
    void typeInto(int i, const QString& text) {
        QTest::mouseClick(field(i), Qt::LeftButton);
        QTest::keyClicks(field(i), text);
    }

private Q_SLOTS:
    void initTestCase() { installFontSubstitutes(); }

    void init() {
        QVERIFY(temp.isValid());
        model = std::make_unique<WaybillModel>(cod::codKind());
        model->setPrinters({builtInPdfPrinterName()}, builtInPdfPrinterName());
    }
    void cleanup() {
        window.reset();
        model.reset();
        dialogs.shown.clear();
    }

    // With 起動時にご依頼主と口座以外はクリア ticked, the last parcel's time band, size,
    // acceptance kind, handling marks, セキュリティ and 200円 must not print on the next one; the
    // bank kind and the account kind belong to the account and come back with it.
    void startBringsBackOnlyTheSendersAndTheAccountsGroups_data() {
        QTest::addColumn<bool>("autoLoad");
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("checkedAfterStart");
        const QList<std::pair<const char*, bool>> buttons = {
            {"Option2(2)", false}, // 14～16
            {"Option5(1)", false}, // 80
            {"Option4(1)", false}, // 集荷
            {"Check1(1)", false},  // なまもの
            {"Check5(0)", false},  // セキュリティ
            {"Check2(0)", false},  // 200円
            {"Check3(1)", true},   // 信金
            {"Check4(0)", true},   // 普通
        };
        for (const auto& [name, kept] : buttons) {
            QTest::addRow("only sender and account: %s", name) << true << name << kept;
            QTest::addRow("whole waybill: %s", name) << false << name << true;
        }
    }
    void startBringsBackOnlyTheSendersAndTheAccountsGroups() {
        QFETCH(bool, autoLoad);
        QFETCH(QString, button);
        QFETCH(bool, checkedAfterStart);
        QDir().mkpath(temp.filePath(QStringLiteral("config/Parcel")));
        const QString settingsFile = temp.filePath(QStringLiteral("config/Parcel/yuuP_D.ini"));
        {
            WaybillModel last(cod::codKind());
            last.setSetting(Setting::AutoLoad,
                            autoLoad ? QStringLiteral("1") : QStringLiteral("0"));
            last.setField(cod::SenderName, QStringLiteral("鈴木商店"));
            last.setField(cod::CollectionAmount, QStringLiteral("80000"));
            last.setField(cod::TaxAmount, QStringLiteral("100")); // ticks 200円
            last.selectOption(cod::Option2, 2);
            last.selectOption(cod::Option5, 1);
            last.selectOption(cod::Option4, 1);
            last.setCheck(cod::Check1, 1, 1);
            last.setCheck(cod::Check5, 0, 1);
            last.setCheck(cod::Check3, 1, 1);
            last.setCheck(cod::Check4, 0, 1);
            QCOMPARE(last.check(cod::Check2, 0), 1);
            QVERIFY(writeSettingsFile(last, settingsFile, cod::settingsLayout()));
        }
        StartupInputs startup;
        startup.settingsFile = settingsFile;
        startup.today = QDate(2026, 12, 13);
        startup.printers = {builtInPdfPrinterName()};
        startup.currentPrinter = builtInPdfPrinterName();
        QCOMPARE(restoreAtStart(*model, cod::settingsLayout(), startup), QString());
        open();

        auto* shown = window->findChild<QAbstractButton*>(button);
        QVERIFY(shown);
        QCOMPARE(shown->isChecked(), checkedAfterStart);
        QCOMPARE(field(cod::SenderName)->text(), QStringLiteral("鈴木商店"));
    }

    // A list, a panel or a message box that closes gives the focus back to the field typed in
    // last; the copies box, where Enter prints, never gets it that way.
    void focusGoesBackToTheFieldThatHadIt_data() {
        QTest::addColumn<QString>("closing");
        QTest::newRow("an account picked from the list") << QStringLiteral("pick");
        QTest::newRow("the list closed by 口座 again") << QStringLiteral("image");
        QTest::newRow("a message box closed") << QStringLiteral("message");
    }
    void focusGoesBackToTheFieldThatHadIt() {
        QFETCH(QString, closing);
        open();
        QFile accounts(sharedAccountFolder(folders.rootFolder) + QStringLiteral("/yuuKouza.ini"));
        QVERIFY(accounts.open(QIODevice::WriteOnly));
        accounts.write(text::toCp932(QStringLiteral("00120‐1‐123456‐ヤマダ\r\n")));
        accounts.close();
        typeInto(cod::ItemName, QStringLiteral("apples"));
        QCOMPARE(focused(), static_cast<QWidget*>(field(cod::ItemName)));

        if (closing == QLatin1String("message")) {
            // A message that opened over the window while the copies box had the focus.
            QTest::mouseClick(copies(), Qt::LeftButton);
            QVERIFY(copies()->hasFocus());
            QMessageBox box(QMessageBox::Information, QStringLiteral("表題"),
                            QStringLiteral("お知らせ"), QMessageBox::Ok, window.get());
            box.open();
            box.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&box));
            QTest::keyClick(&box, Qt::Key_Return);
            QVERIFY(!box.isVisible());
            // The desktop gives the window its turn again, as it does when a message box goes.
            window->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(window.get()));
        } else {
            ImageButton* image = window->image(11);
            QTest::mouseRelease(image, Qt::LeftButton, {}, image->rect().center());
            QListWidget* list = window->accountList()->list();
            QVERIFY(list->isVisible());
            // A click into the list takes the focus there, as a user's click does.
            const QRect entry = list->visualItemRect(list->item(0));
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, entry.center());
            if (closing == QLatin1String("image") && list->isVisible())
                QTest::mouseRelease(image, Qt::LeftButton, {}, image->rect().center());
            QVERIFY(!list->isVisible());
        }

        QTRY_COMPARE(focused(), static_cast<QWidget*>(field(cod::ItemName)));
        QVERIFY(!copies()->hasFocus());
        QCOMPARE(field(cod::ItemName)->selectedText(), QStringLiteral("apples"));
        if (closing == QLatin1String("pick"))
            QCOMPARE(model->field(cod::AccountHolder), QStringLiteral("ヤマダ"));
    }

    // However the copies box gets the focus, the next click selects its text and a digit typed
    // then replaces it: "3" and a typed "2" never become 32 copies.
    void copiesBoxSelectsOnEveryFocus_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("click after a print from the box") << QStringLiteral("print");
        QTest::newRow("click after the window came back to the front") << QStringLiteral("front");
        QTest::newRow("click after Tab reached the box") << QStringLiteral("tab");
        QTest::newRow("click into the box from a field") << QStringLiteral("click");
    }
    void copiesBoxSelectsOnEveryFocus() {
        QFETCH(QString, how);
        open();
        typeInto(cod::ItemName, QStringLiteral("apples"));
        QTest::mouseClick(copies(), Qt::LeftButton);
        QTest::keyClick(copies(), Qt::Key_3);
        QCOMPARE(copies()->text(), QStringLiteral("3"));
        QTest::mouseClick(field(cod::ItemName), Qt::LeftButton);
        QVERIFY(!copies()->hasFocus());

        if (how == QLatin1String("print")) {
            QTest::mouseClick(copies(), Qt::LeftButton);
            QTest::keyClick(copies(), Qt::Key_End);
            QTest::keyClick(copies(), Qt::Key_Return);
            QVERIFY(!window->printCommands()->lastPdf().isEmpty());
        } else if (how == QLatin1String("front")) {
            QTest::mouseClick(copies(), Qt::LeftButton);
            QTest::keyClick(copies(), Qt::Key_End);
            // Another window comes to the front and goes behind again: the focus comes back to
            // the field, and the user clicks into the box from there.
            QWidget other;
            other.show();
            other.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&other));
            window->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(window.get()));
            QTRY_VERIFY(field(cod::ItemName)->hasFocus());
        } else if (how == QLatin1String("tab")) {
            copies()->setFocus(Qt::TabFocusReason);
        }
        QTest::mouseClick(copies(), Qt::LeftButton, {}, QPoint(copies()->width() - 3, 5));
        QVERIFY(copies()->hasFocus());
        QCOMPARE(copies()->selectedText(), QStringLiteral("3"));
        QTest::keyClick(copies(), Qt::Key_2);
        QCOMPARE(copies()->text(), QStringLiteral("2"));
    }

    // A second window of the editor opens beside the first, never exactly over it.
    void secondWindowOpensBesideTheFirst() {
        open();
        const QPoint first = window->pos();
        WaybillModel other(cod::codKind());
        MainWindow second(other, WindowServices{dialogs, shell, folders, false, pdfFolder.path()});
        second.openBesideAnother();
        second.show();
        QVERIFY(QTest::qWaitForWindowExposed(&second));
        QVERIFY(second.pos() != first);
        QVERIFY(second.frameGeometry().intersects(window->frameGeometry()));
    }
};

QTEST_MAIN(FocusStartTest)
#include "focus_start_test.moc"
