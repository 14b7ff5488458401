// The marks a waybill field shows as it is typed, seen on the painted field, and the message that
// names the characters code page 932 cannot hold once per file written.
#include "tests/support/scripted_dialogs.h"
#include "cod/cod_kind.h"
#include "cod/settings_layout.h"
#include "collect/collect_kind.h"
#include "core/files/settings_writer.h"
#include "core/link/address_book.h"
#include "core/link/delivery_note.h"
#include "core/model/waybill_model.h"
#include "core/ui/address_book_link.h"
#include "core/ui/companion_start.h"
#include "core/ui/editor_context.h"
#include "core/ui/field_marks.h"
#include "core/ui/open_save_panel.h"
#include "core/ui/select_all_edit.h"
#include "core/ui/waybill_view.h"
#include "ordinary/ordinary_kind.h"
#include "core/base/folders.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QInputMethodEvent>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace vr;

namespace {

// Maps the data rows' kind names to editor kinds; "ordinary" and "collect" have their own
// branches, and any other name, including the rows' "cod", falls through to the cash-on-delivery
// kind.
const EditorKind& kindNamed(const QString& name) {
    if (name == QLatin1String("ordinary"))
        return ordinary::ordinaryKind();
    if (name == QLatin1String("collect"))
        return collect::collectKind();
    return cod::codKind();
}

// A pixel counts as red only when red is above 180 and both green and blue are below 90, so (200,
// 40, 40) passes while (200, 100, 40) does not.
bool isRed(QRgb pixel) {
    return qRed(pixel) > 180 && qGreen(pixel) < 90 && qBlue(pixel) < 90;
}

// The red pixels of the painted field: along its left edge (the frame), and inside the frame
// below the middle of the text (the underline).
struct RedSeen {
    bool frame = false;
    bool underline = false;
};

// Grabs the field as it is painted now, so the marks must already be drawn by the time this is
// called after typing.
RedSeen redIn(QWidget* widget) {
    const QImage image = widget->grab().toImage();
    RedSeen seen;
    // The frame test looks at column 1 only, over every row of the image.
    for (int y = 0; y < image.height(); ++y)
        seen.frame = seen.frame || isRed(image.pixel(1, y));
    // Inside the frame's two pixels.
    for (int y = image.height() / 2; y < image.height() - 4; ++y) {
        // Rows stop four short of the bottom and columns five short of each side, so a red frame
        // edge is not counted as an underline.
        for (int x = 5; x < image.width() - 5; ++x)
            seen.underline = seen.underline || isRed(image.pixel(x, y));
    }
    return seen;
}

QByteArray fileBytes(const QString& path) {
    QFile file(path);
    // A file that cannot be opened gives empty bytes, so a file that was never written fails the
    // comparison with the expected non-empty bytes.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Counts shown messages that both name the given file and contain 「?」; a message about that file
// without 「?」 is not counted.
int messagesNaming(const ScriptedDialogs& dialogs, const QString& what) {
    int count = 0;
    for (const auto& shown : dialogs.shown)
        count += shown.text.contains(what) && shown.text.contains(QStringLiteral("「?」")) ? 1 : 0;
    return count;
}

} // namespace

class FieldMarksTest : public QObject {
    Q_OBJECT

    // Typed as an input method commits it, replacing the whole text as the field selects it on
    // entry.
    static void type(SelectAllEdit* edit, const QString& text) {
        edit->setFocus();
        edit->selectAll();
        // Delete empties the selection before the commit, so typing "5000" over "¥5,000" leaves
        // "5000" and not "¥5,0005000".
        QTest::keyClick(edit, Qt::Key_Delete);
        QInputMethodEvent commit;
        commit.setCommitString(text);
        QApplication::sendEvent(edit, &commit);
    }

private Q_SLOTS:
    // An empty "underlined" means no character is underlined, and an empty "tip" means the field
    // must have no tooltip at all, not just one without a given phrase.
    void marksWhatIsTyped_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("framed");
        QTest::addColumn<QString>("underlined");
        QTest::addColumn<QString>("tip");

        const int collection = cod::CollectionAmount;
        QTest::newRow("yen sign and comma in an amount")
            << "cod" << collection << "¥5,000" << false << ""
            << "";
        QTest::newRow("full-width amount with unit")
            << "cod" << collection << "５０００円" << false << ""
            << "";
        // "¥5,000" and "５０００円" are read as amounts and stay unframed, while "1.5万" is framed with
        // the tooltip, so these rows pin which amount spellings are accepted.
        QTest::newRow("ten-thousands unit in an amount")
            << "cod" << collection << "1.5万" << true << ""
            << "金額として読めません";
        QTest::newRow("letters in the ordinary postage")
            << "ordinary" << int(ordinary::Postage) << "abc" << true << ""
            << "金額として読めません";
        QTest::newRow("letters in the freight-collect postage")
            << "collect" << int(ordinary::Postage) << "送料" << true << ""
            << "金額として読めません";
        QTest::newRow("letters in a text field are text")
            << "cod" << int(cod::RecipientName) << "abc" << false << ""
            << "";
        // 𠮷 lies outside the Basic Multilingual Plane and is a surrogate pair in the QString; the
        // expected underlined string holds exactly that character and not the plain 田.
        QTest::newRow("rare kanji in a name")
            << "cod" << int(cod::RecipientName) << "𠮷田" << false << "𠮷"
            << "𠮷";
        QTest::newRow("emoji in an ordinary address")
            << "ordinary" << int(ordinary::RecipientAddress1) << "東京😀" << false << "😀"
            << "😀";
        // Here the two marks come from different characters: the frame from 万 and the underline
        // from the emoji.
        QTest::newRow("both marks in one amount") << "cod" << collection << "1万😀" << true << "😀"
                                                  << "😀";
    }

    void marksWhatIsTyped() {
        QFETCH(QString, kind);
        QFETCH(int, field);
        QFETCH(QString, typed);
        QFETCH(bool, framed);
        QFETCH(QString, underlined);
        QFETCH(QString, tip);

        WaybillModel model(kindNamed(kind));
        QWidget window;
        auto* view = new WaybillView(model, &window);
        // The window is sized to the view so that the whole field is on screen when it is grabbed.
        window.resize(view->size());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        SelectAllEdit* edit = view->field(field);
        QVERIFY(edit);

        type(edit, typed);
        // The model holds the text exactly as typed even when it is marked, so the marks never
        // refuse input.
        QCOMPARE(model.field(field), typed);
        QCOMPARE(edit->marksWrongValue(), framed);
        QCOMPARE(edit->underlinedCharacters(), underlined);
        if (tip.isEmpty())
            QVERIFY(edit->toolTip().isEmpty());
        else
            QVERIFY2(edit->toolTip().contains(tip), qPrintable(edit->toolTip()));
        // The painted pixels must agree with the flags just checked: red frame exactly when
        // framed, red underline exactly when some character is underlined.
        const RedSeen seen = redIn(edit);
        QCOMPARE(seen.frame, framed);
        QCOMPARE(seen.underline, !underlined.isEmpty());

        // Put right, the marks go at once.
        type(edit, QStringLiteral("5000"));
        // "5000" is an amount and fits the code page, so it clears the marks in amount fields and
        // in text fields alike.
        QVERIFY(!edit->marksWrongValue());
        QVERIFY(edit->underlinedCharacters().isEmpty());
        QVERIFY(edit->toolTip().isEmpty());
        const RedSeen after = redIn(edit);
        QVERIFY(!after.frame && !after.underline);
    }

    // Saving names every character the file cannot hold in one message, and writes the file all
    // the same, byte for byte in the code page with "?" in their places. A waybill without such
    // characters saves without a word.
    void savingNamesTheCharactersOnce() {
        QTemporaryDir temp;
        QVERIFY(temp.isValid());
        Folders folders;
        QDir dir(temp.path());
        QVERIFY(dir.mkpath(QStringLiteral("Apps/Parcel")));
        QVERIFY(dir.mkpath(QStringLiteral("root/Add_Data")));
        folders.programFolder = temp.filePath(QStringLiteral("Apps/Parcel"));
        // The root folder ends in a slash because the data folder is built by appending to it
        // directly.
        folders.rootFolder = temp.filePath(QStringLiteral("root")) + QLatin1Char('/');
        folders.dataFolder = folders.rootFolder + QStringLiteral("Add_Data/ハコリオ_代金引換");
        QFile book(folders.programFolder + QStringLiteral("/vrnames"));
        // The write must return 12, the byte length of "address book", so the address book file
        // exists with content.
        QVERIFY(book.open(QIODevice::WriteOnly) && book.write("address book") == 12);
        book.close();

        WaybillModel model(cod::codKind());
        model.setPrinters({QStringLiteral("P")}, QStringLiteral("P"));
        ScriptedDialogs dialogs;
        RecordingShell shell;
        QWidget window;
        window.resize(792, 542);
        const EditorContext context{model, dialogs, shell, folders, QString()};
        auto* panel = new OpenSavePanel(context, false, &window);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        struct Case {
            const char* name;
            QString recipient;
            QString address;
            // An empty value also means the saved file should hold no "?".
            QString expected; // the characters named; empty: no message
        };
        const Case cases[] = {
            {"two fields, three characters, one twice", QStringLiteral("𠮷田"),
             QStringLiteral("😀通り𠮷"), QStringLiteral("😀 𠮷")},
            {"every character fits", QStringLiteral("山田"), QStringLiteral("東京都"), {}},
        };
        for (const Case& c : cases) {
            // Clearing per case lets the later checks count only this case's messages.
            dialogs.shown.clear();
            model.setField(cod::RecipientName, c.recipient);
            model.setField(cod::RecipientAddress1, c.address);
            panel->showFor(model.kind().saveImage);
            auto* name = panel->findChild<SelectAllEdit*>(QStringLiteral("TextMMM"));
            QVERIFY(name);
            // The case with a message saves as 保存1 and the other as 保存2, so each writes its own
            // file and the message can be checked for 送り状「保存1」.
            name->setText(QStringLiteral("保存%1").arg(c.expected.isEmpty() ? 2 : 1));
            QTest::mouseClick(panel->findChild<QPushButton*>(QStringLiteral("CommandMMM(0)")),
                              Qt::LeftButton);
            const QString path = folders.dataFolder + QLatin1Char('/') + name->text();
            // The file on disk must equal the writer's bytes for the same model, whether or not a
            // message was shown.
            QCOMPARE(fileBytes(path), settingsFileBytes(model, cod::settingsLayout()));
            if (c.expected.isEmpty()) {
                QVERIFY(dialogs.shown.isEmpty());
                continue;
            }
            // Exactly one message, however many unstorable characters and fields there are.
            QCOMPARE(dialogs.shown.size(), 1);
            QVERIFY2(dialogs.shown[0].text.contains(c.expected), qPrintable(dialogs.shown[0].text));
            QVERIFY(dialogs.shown[0].text.contains(QStringLiteral("送り状「保存1」")));
            QVERIFY(fileBytes(path).contains("?"));
        }
    }

    // Handing the waybill to a companion names the characters its file cannot hold, once, and
    // still writes the file; the settings file's message at closing names them the same way.
    void handingOverNamesTheCharactersOnce() {
        QTemporaryDir temp;
        QVERIFY(temp.isValid());
        Folders folders;
        QDir dir(temp.path());
        QVERIFY(dir.mkpath(QStringLiteral("Apps/Parcel")));
        QVERIFY(dir.mkpath(QStringLiteral("config/Parcel")));
        folders.programFolder = temp.filePath(QStringLiteral("Apps/Parcel"));
        folders.perUserFolder = temp.filePath(QStringLiteral("config/Parcel"));
        for (const char* program : {"/vrnames", "/vrinvoice"}) {
            QFile file(folders.programFolder + QLatin1String(program));
            // Both companion programs must exist in the program folder, each with the seven bytes
            // of "program".
            QVERIFY(file.open(QIODevice::WriteOnly) && file.write("program") == 7);
        }

        WaybillModel model(cod::codKind());
        model.setField(cod::RecipientName, QStringLiteral("𠮷田"));
        model.setField(cod::RecipientAddress1, QStringLiteral("東京😀"));
        ScriptedDialogs dialogs;
        RecordingShell shell;

        const EditorContext context{model, dialogs, shell, folders, QString()};
        sendToAddressBook(context);
        QCOMPARE(messagesNaming(dialogs, QStringLiteral("ナモリスに渡すファイル")), 1);
        QVERIFY(QFile::exists(folders.perUserFolder + QLatin1Char('/') + link::sendFileName()));

        // The messages are not cleared after the address book handover, so this count filters by
        // the delivery note's file name to see only its own message.
        handToDeliveryNotes(context);
        QCOMPARE(messagesNaming(dialogs, QStringLiteral("セイカルに渡すファイル")), 1);
        QVERIFY(
            QFile::exists(folders.perUserFolder + QLatin1Char('/') + link::deliveryNoteFileName()));
        // Every message carrying 「?」 must name both the name's character and the address's.
        for (const auto& shown : dialogs.shown) {
            if (shown.text.contains(QStringLiteral("「?」"))) {
                QVERIFY(shown.text.contains(QStringLiteral("𠮷")));
                QVERIFY(shown.text.contains(QStringLiteral("😀")));
            }
        }

        // Called directly with the model's stored texts, without closing any window.
        const QString atClose =
            unstorableMessage(QStringLiteral("設定ファイル"), storedTexts(model));
        QVERIFY(atClose.startsWith(QStringLiteral("設定ファイル")));
        // In the order of the fields: the address line before the name.
        QVERIFY(atClose.contains(QStringLiteral("😀 𠮷")));
        // With only storable characters left, the message is empty, which is the signal that
        // nothing needs saying.
        model.setField(cod::RecipientName, QStringLiteral("吉田"));
        model.setField(cod::RecipientAddress1, QStringLiteral("東京"));
        QVERIFY(unstorableMessage(QStringLiteral("設定ファイル"), storedTexts(model)).isEmpty());
    }
};

QTEST_MAIN(FieldMarksTest)
#include "field_marks_test.moc"
