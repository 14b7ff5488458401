/*
 * Tests the postal-code fill that runs when Enter is pressed in a block's postal-code box. Each
 * case builds a new window over a freshly wiped temporary folder tree. It may write a postal-code
 * list into the program folder, types a code, presses Return and then checks both the model field
 * and its edit. `open` must run before `edit` or `model` are used, because both depend on the
 * window and model it creates. `cleanup` drops the window after each case, so every case starts
 * with none.
 */
#include "tests/support/scripted_dialogs.h"
#include "cod/cod_kind.h"
#include "core/model/waybill_model.h"
#include "core/postal/postal_list.h"
#include "core/ui/main_window.h"
#include "core/ui/select_all_edit.h"
#include "core/ui/waybill_view.h"
#include "ordinary/ordinary_kind.h"
#include "platform/qt/fonts.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace vr;

// A whole postal code and Enter in a block's postal-code box fill the block's first address line
// when it is empty, from the postal-code list beside the programs.
class PostalFillTest : public QObject {
    Q_OBJECT

    QTemporaryDir temp;
    Folders folders;
    ScriptedDialogs dialogs;
    RecordingShell shell;
    std::unique_ptr<WaybillModel> model;
    std::unique_ptr<MainWindow> window;
    QTemporaryDir pdf;

    // The old window is dropped before the model is replaced, because the window is built over
    // `*model`.
    void open(const EditorKind& kind, const QByteArray& listBytes) {
        window.reset();
        model = std::make_unique<WaybillModel>(kind);
        // Wiping the tree removes the previous case's list file, so a row that writes no list
        // really finds none.
        QDir(temp.path()).removeRecursively();
        QVERIFY(QDir().mkpath(temp.filePath("Apps/Parcel")));
        QVERIFY(QDir().mkpath(temp.filePath("config/Parcel")));
        folders.programFolder = temp.filePath("Apps/Parcel");
        folders.rootFolder = temp.filePath("root") + QLatin1Char('/');
        folders.perUserFolder = temp.filePath("config/Parcel");
        // A null array writes no file at all, while an empty but non-null one would leave an empty
        // list file behind.
        if (!listBytes.isNull()) {
            QFile list(folders.programFolder + QLatin1Char('/') + postal::postalListFileName());
            QVERIFY(list.open(QIODevice::WriteOnly));
            list.write(listBytes);
        }
        window = std::make_unique<MainWindow>(
            *model, WindowServices{dialogs, shell, folders, false, pdf.path()});
        window->show();
        window->activateWindow();
        // Waiting for activation lets `setFocus` and the key clicks below reach the window.
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
    }
    // The path comes from the build. Since `QByteArray()` is null, a list that cannot be read
    // makes `open` write no file.
    static QByteArray keptList() {
        QFile file(QStringLiteral(VR_POSTAL_LIST));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    SelectAllEdit* edit(int index) { return window->waybill()->field(index); }

private Q_SLOTS:
    void initTestCase() { installFontSubstitutes(); }
    void cleanup() { window.reset(); }

    // Hyphenated and full-width input must give the same line as the plain seven digits. A line
    // already holding text, even a single blank, is kept. A partial code, an unknown code or eight
    // digits leave the line empty.
    void enterFillsAnEmptyLine_data() {
        QTest::addColumn<bool>("ordinary");
        QTest::addColumn<bool>("sender");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("present");
        QTest::addColumn<QString>("after");
        const QString chiyoda = QStringLiteral("東京都千代田区千代田");
        QTest::newRow("recipient, seven digits") << false << false << "1000001"
                                                 << "" << chiyoda;
        QTest::newRow("recipient, with hyphen") << false << false << "100-0001"
                                                << "" << chiyoda;
        QTest::newRow("sender, full-width digits") << false << true << "１００－０００１"
                                                   << "" << chiyoda;
        QTest::newRow("ordinary editor's recipient") << true << false << "1000001"
                                                     << "" << chiyoda;
        QTest::newRow("several towns: the shared prefecture and city")
            << false << false << "4520961"
            << "" << QStringLiteral("愛知県清須市");
        QTest::newRow("business code: street and company")
            << false << false << "0018501"
            << ""
            << QStringLiteral("北海道札幌市北区北二十九条西２丁目１番１号　学校法人　創成学園　札幌"
                              "創成高等学校");
        QTest::newRow("a filled line is kept") << false << false << "1000001"
                                               << "大阪府大阪市北区"
                                               << "大阪府大阪市北区";
        QTest::newRow("a blank counts as filled") << false << false << "1000001"
                                                  << " "
                                                  << " ";
        QTest::newRow("start of a code only") << false << false << "100"
                                              << ""
                                              << "";
        QTest::newRow("code not in the list") << false << false << "0000000"
                                              << ""
                                              << "";
        QTest::newRow("eight digits") << false << false << "10000011"
                                      << ""
                                      << "";
    }
    void enterFillsAnEmptyLine() {
        QFETCH(bool, ordinary);
        QFETCH(bool, sender);
        QFETCH(QString, typed);
        QFETCH(QString, present);
        QFETCH(QString, after);
        open(ordinary ? ordinary::ordinaryKind() : cod::codKind(), keptList());
        const AddressBlock& block =
            sender ? model->kind().roles.sender : model->kind().roles.recipient;
        // `value(0)` gives the block's first address line, or 0 if the block lists none.
        const int line = block.addressLines.value(0);
        // The line is set before the code, so the fill sees the line's state at the moment Enter
        // is pressed.
        model->setField(line, present);
        model->setField(block.postalCode, typed);
        edit(block.postalCode)->setFocus();
        QTest::keyClick(edit(block.postalCode), Qt::Key_Return);
        QCOMPARE(model->field(line), after);
        QCOMPARE(edit(line)->text(), after);
        // Enter moved the focus on as it always does.
        QVERIFY(!edit(block.postalCode)->hasFocus());
        QVERIFY(QApplication::focusWidget() != nullptr);
        // The caret is checked only where a fill went into a line that was empty and the focus
        // landed on it: the caret must sit at the end with nothing selected.
        if (edit(line)->hasFocus() && !after.isEmpty() && present.isEmpty()) {
            QCOMPARE(edit(line)->cursorPosition(), int(after.size()));
            QVERIFY(!edit(line)->hasSelectedText());
        }
    }

    void unreadableListFillsNothing_data() {
        QTest::addColumn<QByteArray>("bytes");
        // A null array writes no list file, the damaged row writes text that is not a list, and
        // the last row writes only the first 100000 bytes of the kept list.
        QTest::newRow("missing") << QByteArray();
        QTest::newRow("damaged") << QByteArray("not a list");
        QTest::newRow("cut short") << keptList().left(100000);
    }
    void unreadableListFillsNothing() {
        QFETCH(QByteArray, bytes);
        open(cod::codKind(), bytes);
        const AddressBlock& block = model->kind().roles.recipient;
        model->setField(block.postalCode, QStringLiteral("1000001"));
        edit(block.postalCode)->setFocus();
        QTest::keyClick(edit(block.postalCode), Qt::Key_Return);
        QCOMPARE(model->field(block.addressLines.value(0)), QString());
        QVERIFY(!edit(block.postalCode)->hasFocus());
        // An unreadable list is passed over silently, with no dialog.
        QVERIFY(dialogs.shown.isEmpty());
    }
};

QTEST_MAIN(PostalFillTest)
#include "postal_fill_test.moc"
