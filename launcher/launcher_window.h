#pragma once
#include "launcher/choices.h"
#include "launcher/launcher_folders.h"
#include "launcher/program_list.h"

#include <QWidget>

#include <array>

class QLabel;

namespace vr {
class Dialogs;
}

namespace vr::launcher {

class HoverMask;

// The launcher's window: the kinds of waybill to choose from, the web-page and manual icons.
// Choosing a kind starts its program and closes the window, which ends the launcher.
class LauncherWindow : public QWidget {
    Q_OBJECT
public:
    LauncherWindow(const LauncherFolders& folders, const ProgramList& programs, Dialogs& dialogs,
                   QWidget* parent = nullptr);

    void showCentred();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    // The keys reach the same choices and icons as the mouse.
    friend class LauncherKeys;

    void buildBand();
    void buildPanel();
    void buildChoice(int choice);
    QLabel* addLabel(const QString& objectName, const QString& text, QPoint at, QColor colour);

    void runChoice(int choice, Qt::KeyboardModifiers modifiers);
    bool switchFormat(int choice); // false: refused, nothing changed
    void showMark(int choice);
    void openPage(QLabel* icon);
    void tell(const QString& text);

    LauncherFolders folders_;
    ProgramList programs_;
    Dialogs& dialogs_;

    QLabel* LabelVVer = nullptr;
    QLabel* ImageOp3 = nullptr; // web page
    QLabel* ImageOp4 = nullptr; // manual
    std::array<QLabel*, 2> LabelN{};
    std::array<QLabel*, choiceCount> CommandNApp{};
    std::array<QLabel*, choiceCount> LabelNApp{};
    std::array<QLabel*, choiceCount> Labelnewold{};
    HoverMask* ShapeCMask = nullptr;
};

} // namespace vr::launcher
