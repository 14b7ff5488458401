/*
 * Builds the launcher's fixed menu: a version band with the web-page and manual icons, a drawn
 * panel with title and prompt, and for each choice an icon, a name and an old-format mark, kept in
 * arrays indexed by choice. The window filters the mouse on these children itself: moving over an
 * icon covers it with the hover mask, and a button released on a kind's icon or name runs that
 * choice. runChoice may switch the kind's format and rewrite newoldcp.sys, then starts the program
 * and closes.
 */
#include "launcher/launcher_window.h"

#include "launcher/hover_mask.h"
#include "launcher/launcher_keys.h"
#include "launcher/launcher_texts.h"
#include "launcher/pictogram.h"
#include "launcher/program_start.h"
#include "launcher/window_layout.h"
#include "platform/widgets/dialogs.h"
#include "platform/widgets/manual.h"
#include "platform/widgets/shell.h"
#include "version.h"

#include <QDir>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>
#include <QUrl>

#include <algorithm>

namespace vr::launcher {

namespace {

// The form's typeface for the title and the prompt; the kind names and marks use the desktop's
// own font.
QFont formFont(qreal points) {
    QFont font(QStringLiteral("ＭＳ Ｐゴシック"));
    font.setPointSizeF(points);
    return font;
}

void paint(QWidget* widget, QPalette::ColorRole role, QColor colour) {
    QPalette palette = widget->palette();
    palette.setColor(role, colour);
    widget->setPalette(palette);
}

QString versionCaption() {
    // With major 3 and minor 5 this gives "Ver. 3.05     ": the minor is padded to two digits, and
    // the trailing spaces keep the right-aligned text off the band's edge.
    return QStringLiteral("Ver. %1.%2     ")
        .arg(versionMajor)
        .arg(versionMinor, 2, 10, QLatin1Char('0'));
}

// The object's place among the labels, or -1 when it is none of them; eventFilter tells a kind's
// icon or name apart this way.
template <std::size_t N> int indexOf(const std::array<QLabel*, N>& labels, const QObject* object) {
    const auto found = std::find(labels.begin(), labels.end(), object);
    return found == labels.end() ? -1 : int(found - labels.begin());
}

// Shift, Ctrl and Alt switch a kind's format; other keys held during a click do not.
Qt::KeyboardModifiers switchKeys(Qt::KeyboardModifiers modifiers) {
    // A click with only Meta or the keypad flag held gives no flags here, so it starts the kind
    // without switching.
    return modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
}

} // namespace

LauncherWindow::LauncherWindow(const LauncherFolders& folders, const ProgramList& programs,
                               Dialogs& dialogs, QWidget* parent)
    // A fixed menu with a title and a close button only: as a plain top-level window most
    // window managers add a minimise button whatever the hints say, as a dialog none does.
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      folders_(folders), programs_(programs), dialogs_(dialogs) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(texts::caption());
    setFixedSize(layout::windowSize);
    setAutoFillBackground(true);
    paint(this, QPalette::Window, layout::background());
    // Tracking lets moves without a pressed button reach mouseMoveEvent, which hides the hover
    // mask over the bare window.
    setMouseTracking(true);

    buildBand();
    buildPanel();
    // Choices off the window get widgets too, so each array is filled for every index runChoice,
    // the filter and LauncherKeys use.
    for (int i = 0; i < choiceCount; ++i)
        buildChoice(i);
    ShapeCMask = new HoverMask(this);
    // Made last, as it reads the icons, names and marks built above; the window, its QObject
    // parent, deletes it.
    new LauncherKeys(*this);
}

void LauncherWindow::buildBand() {
    LabelVVer = new QLabel(versionCaption(), this);
    LabelVVer->setObjectName(QStringLiteral("LabelVVer(0)"));
    LabelVVer->setGeometry(layout::topBand);
    LabelVVer->setAlignment(Qt::AlignRight | Qt::AlignTop);
    LabelVVer->setAutoFillBackground(true);
    paint(LabelVVer, QPalette::Window, layout::bandBackground());
    paint(LabelVVer, QPalette::WindowText, layout::bandText());
    LabelVVer->setMouseTracking(true);
    LabelVVer->installEventFilter(this);

    const auto icon = [this](const QString& name, QRect place, const QString& picture,
                             const QString& tip) {
        auto* label = new QLabel(this);
        label->setObjectName(name);
        label->setGeometry(place);
        label->setPixmap(pictogram(picture, place.size(), devicePixelRatioF()));
        label->setToolTip(tip);
        label->setMouseTracking(true);
        label->installEventFilter(this);
        return label;
    };
    ImageOp3 = icon(QStringLiteral("ImageOp(3)"), layout::webPageIcon,
                    QStringLiteral(":/launcher/web-page.svg"), texts::webPageTip());
    ImageOp4 = icon(QStringLiteral("ImageOp(4)"), layout::manualIcon,
                    QStringLiteral(":/launcher/manual.svg"), texts::manualTip());
}

void LauncherWindow::buildPanel() {
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("Shape1(1)"));
    panel->setGeometry(layout::panel);
    panel->setAutoFillBackground(true);
    paint(panel, QPalette::Window, layout::panelFill());
    // A drawn shape: the mouse over it is the mouse over the window.
    panel->setAttribute(Qt::WA_TransparentForMouseEvents);

    LabelN[0] =
        addLabel(QStringLiteral("LabelN(0)"), texts::title(), layout::title, layout::titleText());
    LabelN[0]->setFont(formFont(12));
    // Sized again after the font changes, since addLabel fitted it to the default font.
    LabelN[0]->adjustSize();
    LabelN[1] = addLabel(QStringLiteral("LabelN(1)"), texts::prompt(), layout::prompt,
                         layout::promptText());
    LabelN[1]->setFont(formFont(9.75));
    LabelN[1]->adjustSize();
}

void LauncherWindow::buildChoice(int choice) {
    const Choice& c = choices[choice];
    // A choice off the window has row -1; it is placed at row 0 only to have a geometry and is
    // hidden below.
    const int row = std::max(c.row, 0);
    CommandNApp[choice] = new QLabel(this);
    CommandNApp[choice]->setObjectName(QStringLiteral("CommandNApp(%1)").arg(choice));
    CommandNApp[choice]->setGeometry(layout::choiceIcon(row));
    if (c.pictogram) {
        CommandNApp[choice]->setPixmap(pictogram(
            QString::fromUtf8(c.pictogram), layout::choiceIcon(row).size(), devicePixelRatioF()));
    }
    LabelNApp[choice] =
        addLabel(QStringLiteral("LabelNApp(%1)").arg(choice), QString::fromUtf8(c.name),
                 layout::choiceName(row), layout::nameText());
    Labelnewold[choice] =
        addLabel(QStringLiteral("Labelnewold(%1)").arg(choice), texts::oldFormatMark(),
                 layout::choiceName(row) + layout::markOffset, layout::markText());
    CommandNApp[choice]->installEventFilter(this);
    CommandNApp[choice]->setMouseTracking(true);
    CommandNApp[choice]->setVisible(isOnWindow(choice));
    LabelNApp[choice]->setVisible(isOnWindow(choice));
    // The mark shows only for a kind on the window whose entry is in the old format; showMark
    // keeps the same rule after a switch.
    Labelnewold[choice]->setVisible(isOnWindow(choice) && programs_.usesOldFormat(choice));
}

// A transparent label sized to its text. Moving the mouse over a label is not moving over the
// window, so the hover highlight stays where it is.
QLabel* LauncherWindow::addLabel(const QString& objectName, const QString& text, QPoint at,
                                 QColor colour) {
    auto* label = new QLabel(text, this);
    label->setObjectName(objectName);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    paint(label, QPalette::WindowText, colour);
    label->move(at);
    label->adjustSize();
    label->installEventFilter(this);
    return label;
}

void LauncherWindow::showCentred() {
    if (const QScreen* screen = this->screen()) {
        QRect place(QPoint(), size());
        place.moveCenter(screen->availableGeometry().center());
        move(place.topLeft());
    }
    show();
}

bool LauncherWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseMove) {
        if (watched == ImageOp3 || watched == ImageOp4 || indexOf(CommandNApp, watched) >= 0)
            ShapeCMask->cover(static_cast<QWidget*>(watched));
        else if (watched == LabelVVer)
            ShapeCMask->hide();
        // Every move over a watched widget is eaten; over a kind's name this keeps it from
        // reaching the window's mouseMoveEvent, so the mask stays.
        return true;
    }
    // Presses are eaten so that nothing acts until the button is let go.
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)
        return true;
    if (event->type() != QEvent::MouseButtonRelease)
        return false;

    const auto* mouse = static_cast<QMouseEvent*>(event);
    // A release on a kind's icon or name runs it, the modifiers held at that moment deciding a
    // format switch.
    if (const int choice = indexOf(CommandNApp, watched); choice >= 0) {
        ShapeCMask->hide();
        runChoice(choice, mouse->modifiers());
    } else if (const int named = indexOf(LabelNApp, watched); named >= 0) {
        runChoice(named, mouse->modifiers());
    } else if (watched == ImageOp3 || watched == ImageOp4) {
        auto* icon = static_cast<QLabel*>(watched);
        // A click: the left button let go over the icon it was pressed on.
        if (mouse->button() == Qt::LeftButton && icon->rect().contains(mouse->position().toPoint()))
            openPage(icon);
    }
    return true;
}

void LauncherWindow::mouseMoveEvent(QMouseEvent*) {
    // The pointer has left every icon for the bare window or the drawn panel, which passes the
    // mouse through.
    ShapeCMask->hide();
}

void LauncherWindow::runChoice(int choice, Qt::KeyboardModifiers modifiers) {
    // With a switch key: a refused switch starts nothing and leaves the window open; a list that
    // cannot be written is reported and the window closes without starting.
    if (switchKeys(modifiers)) {
        if (!switchFormat(choice))
            return;
        if (!writeProgramList(folders_.programListFile(), programs_)) {
            tell(texts::cannotWriteList(folders_.programListFile()));
            close();
            return;
        }
    }
    // The entry, switched or not, names the program in the program folder; whether it starts or
    // not, the window then closes.
    const QString& entry = programs_.entries[choice];
    if (!startProgram(folders_.programFolder, entry, {}))
        tell(texts::cannotStart(QDir(folders_.programFolder).filePath(entry)));
    close();
}

bool LauncherWindow::switchFormat(int choice) {
    // A reference, so the change lands in the window's program list, which writeProgramList then
    // saves and startProgram uses.
    QString& entry = programs_.entries[choice];
    if (!programs_.usesOldFormat(choice)) {
        // Checked before the entry is touched; when the old-format program is missing nothing
        // changes and runChoice starts nothing.
        if (!oldFormatProgramExists(folders_.programFolder, entry)) {
            tell(texts::noOldFormat());
            return false;
        }
        // Prepending an underscore is the switch to the old format here; the other branch removes
        // the first character to switch back.
        entry.prepend(QLatin1Char('_'));
        showMark(choice);
        tell(texts::switchedToOld());
    } else {
        // Whether the new-format program is there shows when it is started.
        entry.remove(0, 1);
        showMark(choice);
        tell(texts::switchedToNew());
    }
    return true;
}

void LauncherWindow::showMark(int choice) {
    Labelnewold[choice]->setVisible(isOnWindow(choice) && programs_.usesOldFormat(choice));
}

void LauncherWindow::openPage(QLabel* icon) {
    ShapeCMask->hide();
    // ImageOp3 opens the maker's web page; any other icon passed here opens the manual from the
    // program folder.
    DesktopShell shell;
    if (icon == ImageOp3)
        openMakerPage(shell, dialogs_, texts::caption());
    else
        openManual(shell, dialogs_, folders_.programFolder, texts::caption());
}

void LauncherWindow::tell(const QString& text) {
    dialogs_.message(texts::caption(), text, Dialogs::Icon::None, Dialogs::Buttons::Ok);
}

} // namespace vr::launcher
