#pragma once
#include "companions/names/book/csv_import.h"
#include "companions/names/book/name_book.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QTableWidget;

namespace vr::names {

// Import of a CSV file: the encoding, whether the first row is a header, which part each column
// gives (the usual header names already chosen), a preview of the first rows and the group to
// import into.
class ImportDialog : public QDialog {
    Q_OBJECT
public:
    ImportDialog(const QString& path, const QList<GroupInfo>& groups, int currentGroup,
                 QWidget* parent = nullptr);

    const CsvTable& table() const { return table_; }
    ImportPlan plan() const;
    // The chosen group; 0 for a new group.
    int group() const;
    QString error() const { return table_.error; }

    static constexpr int previewRows = 8;

private:
    void reread();
    void fillPreview();

    QString path_;
    CsvTable table_;
    QComboBox* encoding_ = nullptr;
    QCheckBox* header_ = nullptr;
    QComboBox* group_ = nullptr;
    QTableWidget* preview_ = nullptr;
    QLabel* summary_ = nullptr;
    QList<QComboBox*> columnParts_;
};

} // namespace vr::names
