// Commands by name: every image of every kind names the command it runs, and running a command by
// its name does what a click on its image does.
#include "core/model/waybill_model.h"
#include "core/ui/main_window.h"
#include "core/ui/open_save_panel.h"
#include "core/ui/settings_panel.h"
#include "kinds/registry.h"
#include "platform/qt/fonts.h"
#include "platform/widgets/popup_menu.h"
#include "tests/support/scripted_dialogs.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QLabel>
#include <QPushButton>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace vr;

Q_DECLARE_METATYPE(const EditorKind*)
Q_DECLARE_METATYPE(vr::Command)

namespace {

// Menus that note what they offered and choose nothing.
class NotingMenus : public PopupMenus {
public:
    QStringList titles;
    int choose(const QString& title, const QList<Item>&, const QPoint&) override {
        titles.append(title);
        return -1;
    }
};

// What each image ran when the window still chose by the image's number.
QHash<int, Command> commandsByImage(const EditorKind& kind) {
    QHash<int, Command> expected = {
        {0, Command::Settings},
        {1, Command::AddressBook},
        {2, Command::Print},
        {3, Command::WebPage},
        {4, Command::Manual},
        {5, Command::CloseSettings},
        {6, Command::DeliveryNote},
        {7, Command::ExportText},
        {8, Command::New},
        {9, Command::PostalSearchRecipient},
        {10, Command::PostalSearchSender},
        {kind.openImage, Command::Open},
        {kind.saveImage, Command::Save},
    };
    if (kind.accountStore)
        expected.insert(kind.accountStore->image, Command::Accounts);
    return expected;
}

// One editor window over its own temporary folders, and everything it left behind.
struct Editor {
    // A short folder name: the open/save panel elides a path longer than its label, and an
    // elided path no longer shows where the folder lies.
    QTemporaryDir temp{QDir::tempPath() + QStringLiteral("/cmd-XXXXXX")};
    ScriptedDialogs dialogs;
    RecordingShell shell;
    NotingMenus menus;
    std::unique_ptr<WaybillModel> model;
    std::unique_ptr<MainWindow> window;

    explicit Editor(const EditorKind& kind) {
        QDir dir(temp.path());
        dir.mkpath(QStringLiteral("program"));
        dir.mkpath(QStringLiteral("user"));
        dir.mkpath(QStringLiteral("desktop"));
        dir.mkpath(QStringLiteral("pdf"));
        dir.mkpath(QStringLiteral("Add_Data"));
        // Stand-ins for the address book (the open/save panel shares its Add_Data) and the
        // postal-code search, so that their commands go past the missing-program message.
        for (const char* program : {"program/vrnames", "program/vrzip"}) {
            QFile file(temp.filePath(QLatin1String(program)));
            file.open(QIODevice::WriteOnly);
            file.write("stand-in");
        }
        Folders folders;
        folders.programFolder = temp.filePath(QStringLiteral("program"));
        folders.rootFolder = temp.path() + QLatin1Char('/');
        folders.perUserFolder = temp.filePath(QStringLiteral("user"));
        folders.dataFolder = temp.filePath(QStringLiteral("data"));
        folders.settingsFile = temp.filePath(QStringLiteral("user/settings.ini"));
        model = std::make_unique<WaybillModel>(kind);
        model->setField(kind.roles.recipient.name, QStringLiteral("山田太郎"));
        // The postal-code searches start with their own block's code.
        model->setField(kind.roles.recipient.postalCode, QStringLiteral("1000001"));
        model->setField(kind.roles.sender.postalCode, QStringLiteral("2000002"));
        WindowServices services{dialogs, shell, folders, false,
                                temp.filePath(QStringLiteral("pdf"))};
        services.desktopFolder = temp.filePath(QStringLiteral("desktop"));
        services.menus = &menus;
        window = std::make_unique<MainWindow>(*model, services);
        window->show();
    }

    // What a user or a companion program could see of the window and its folders.
    QStringList seen() {
        QCoreApplication::processEvents();
        QStringList lines;
        for (const auto& shown : dialogs.shown)
            lines << QStringLiteral("message %1: %2").arg(shown.title, shown.text);
        for (const QUrl& url : shell.opened)
            lines << QStringLiteral("opened %1").arg(url.toString().remove(temp.path()));
        for (const QStringList& started : shell.started)
            lines << QStringLiteral("started %1")
                         .arg(started.join(QLatin1Char(' ')).remove(temp.path()));
        for (const QString& title : menus.titles)
            lines << QStringLiteral("menu %1").arg(title);
        lines << QStringLiteral("settings %1").arg(window->settingsPanel()->isVisible());
        lines << QStringLiteral("open/save %1").arg(window->openSavePanel()->isVisible());
        // Whether the panel opens or saves shows in its captions alone.
        for (const QLabel* label : window->openSavePanel()->findChildren<QLabel*>())
            lines << label->text().remove(temp.path());
        for (const QPushButton* button : window->openSavePanel()->findChildren<QPushButton*>())
            lines << button->text();
        for (int field = 0; field < model->kind().fields.size(); ++field)
            lines << model->field(field);
        QDirIterator files(temp.path(), QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext())
            lines << QStringLiteral("file %1").arg(files.next().remove(temp.path()));
        return lines;
    }
};

} // namespace

class CommandTableTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { installFontSubstitutes(); }

    void everyImageNamesTheCommandItRanBefore_data() {
        QTest::addColumn<const EditorKind*>("kind");
        for (const KindEntry& entry : kindRegistry())
            QTest::newRow(qPrintable(entry.id)) << &entry.kind();
    }
    void everyImageNamesTheCommandItRanBefore() {
        QFETCH(const EditorKind*, kind);
        const QHash<int, Command> expected = commandsByImage(*kind);
        QSet<int> indexes;
        for (const ImageSpec& image : kind->images) {
            QVERIFY2(expected.contains(image.index), qPrintable(QString::number(image.index)));
            QCOMPARE(image.command, expected.value(image.index));
            indexes.insert(image.index);
        }
        // Every command an image of this kind ran before has its image still.
        QCOMPARE(indexes.size(), expected.size());
    }

    // A fresh window per click: the image clicked in one, the command run by name in another,
    // and both leave the same things behind, which differ from a window left alone.
    void runningByNameDoesWhatTheClickDoes_data() {
        QTest::addColumn<const EditorKind*>("kind");
        QTest::addColumn<int>("image");
        QTest::addColumn<Command>("command");
        for (const KindEntry& entry : kindRegistry()) {
            const EditorKind& kind = entry.kind();
            for (const ImageSpec& image : kind.images)
                QTest::addRow("%s image %d", qPrintable(entry.id), image.index)
                    << &kind << image.index << image.command;
        }
    }
    void runningByNameDoesWhatTheClickDoes() {
        QFETCH(const EditorKind*, kind);
        QFETCH(int, image);
        QFETCH(Command, command);
        const QStringList untouched = Editor(*kind).seen();

        Editor clicked(*kind);
        // The settings panel's close image is clicked while the panel is open.
        if (command == Command::CloseSettings)
            clicked.window->toggleSettingsPanel();
        clicked.window->dispatch(image, Qt::LeftButton, {});
        const QStringList byClick = clicked.seen();

        Editor named(*kind);
        if (command == Command::CloseSettings)
            named.window->toggleSettingsPanel();
        named.window->runCommand(command);
        const QStringList byName = named.seen();

        QCOMPARE(byName, byClick);
        if (command != Command::CloseSettings)
            QVERIFY2(byClick != untouched, "the image ran nothing");
    }
};

QTEST_MAIN(CommandTableTest)
#include "command_table_test.moc"
