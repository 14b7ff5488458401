#pragma once
#include "companions/zip/zip_start.h"
#include "core/postal/postal_list.h"

#include <QWidget>

#include <functional>

class QLabel;
class QLineEdit;
class QTreeWidget;
class QTreeWidgetItem;

namespace vr::zip {

// The search window: a box that takes a postal code in any form or words of an address, and the
// matching addresses below it, updated as the user types. Enter or a double-click hands the
// chosen address to the editor that started the search (ynoC.sys, then F9 with Shift to its
// caption) and closes; Esc closes and hands nothing over.
class ZipWindow : public QWidget {
    Q_OBJECT
public:
    ZipWindow(const postal::PostalList& list, const ZipStart& start, const QString& perUserFolder,
              QWidget* parent = nullptr);
    // A window whose list is read right after it is first painted, so that it shows at once:
    // `load` gives the list, which must live as long as the window.
    ZipWindow(std::function<const postal::PostalList&()> load, const ZipStart& start,
              const QString& perUserFolder, QWidget* parent = nullptr);

    // No list would fill the window: the list could not take more than this many lines and
    // still follow the typing.
    static constexpr qsizetype shownAtMost = 500;

    QLineEdit* searchBox() const { return box_; }
    QTreeWidget* results() const { return list_; }
    QLabel* status() const { return status_; }

    // Hands the selected address over, as Enter does.
    void choose();

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    void setList(const postal::PostalList& list);
    void search(const QString& text);

    const postal::PostalList* postal_ = nullptr;
    std::function<const postal::PostalList&()> load_;
    ZipStart start_;
    QString perUserFolder_;
    QLineEdit* box_ = nullptr;
    QTreeWidget* list_ = nullptr;
    QLabel* status_ = nullptr;
    QList<postal::PostalEntry> shown_;
};

// What the window says about a list it could not read.
QString listProblem(postal::ListState state);

} // namespace vr::zip
