/*
 * A dialog that reads a CSV file and lets the user choose the encoding, whether there is a header,
 * a record part per column and the target group, with a live preview. reread() loads table_ from
 * disk whenever the encoding changes and rebuilds one part combo per column from detectPlan's
 * guess. fillPreview() redraws the sample rows and the count of importable and refused rows, using
 * plan(). The constructor already calls reread(), so table_ and error() are filled before exec(),
 * and the caller can check error() without showing the dialog.
 */
#include "companions/names/ui/import_dialog.h"

#include "platform/widgets/dialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace vr::names {

ImportDialog::ImportDialog(const QString& path, const QList<GroupInfo>& groups, int currentGroup,
                           QWidget* parent)
    : QDialog(parent), path_(path) {
    setWindowTitle(QStringLiteral("CSV取り込み - %1").arg(QFileInfo(path).fileName()));
    resize(860, 460);
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    encoding_ = new QComboBox(this);
    encoding_->setObjectName(QStringLiteral("encoding"));
    encoding_->addItem(QStringLiteral("自動判別"), int(CsvEncoding::Detect));
    encoding_->addItem(QStringLiteral("UTF-8"), int(CsvEncoding::Utf8));
    encoding_->addItem(QStringLiteral("シフトJIS"), int(CsvEncoding::Cp932));
    form->addRow(QStringLiteral("文字コード"), encoding_);
    header_ = new QCheckBox(QStringLiteral("1行目は見出し（取り込まない）"), this);
    form->addRow(QString(), header_);
    group_ = new QComboBox(this);
    group_->setObjectName(QStringLiteral("group"));
    // Item data 0 stands for a new group, and each existing group carries its number. The current
    // group is preselected when it is in the list.
    group_->addItem(QStringLiteral("新しいグループ"), 0);
    for (const GroupInfo& info : groups) {
        group_->addItem(QStringLiteral("%1（Gro%2）").arg(info.name).arg(info.number), info.number);
        if (info.number == currentGroup)
            group_->setCurrentIndex(group_->count() - 1);
    }
    form->addRow(QStringLiteral("取り込み先"), group_);
    layout->addLayout(form);
    layout->addWidget(
        new QLabel(QStringLiteral("各列に入れる項目を選んでください（先頭の行の見本）"), this));
    preview_ = new QTableWidget(this);
    preview_->setObjectName(QStringLiteral("preview"));
    preview_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    layout->addWidget(preview_, 1);
    summary_ = new QLabel(this);
    layout->addWidget(summary_);
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(QStringLiteral("取り込む"), QDialogButtonBox::AcceptRole);
    buttons->addButton(Dialogs::cancelText(), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);

    // A new encoding means the file is read again and the column choices are rebuilt. Toggling the
    // header only redraws the preview.
    connect(encoding_, &QComboBox::currentIndexChanged, this, &ImportDialog::reread);
    connect(header_, &QCheckBox::toggled, this, &ImportDialog::fillPreview);
    reread();
}

void ImportDialog::reread() {
    // The encoding is the combo's item data, cast back to CsvEncoding.
    table_ = readCsvFile(path_, CsvEncoding(encoding_->currentData().toInt()));
    const ImportPlan detected = detectPlan(table_);
    // Signals are blocked so that setting the detected header does not run fillPreview against the
    // old column combos. fillPreview runs once, at the end.
    header_->blockSignals(true);
    header_->setChecked(detected.hasHeader);
    header_->blockSignals(false);
    // The column count is that of the widest row, so ragged rows still get a combo for every cell.
    // For example, rows of 3 and 5 cells give 5 columns.
    qsizetype columns = 0;
    for (const CsvRow& row : table_.rows)
        columns = std::max(columns, row.cells.size());
    columnParts_.clear();
    preview_->clear();
    preview_->setColumnCount(int(columns));
    // Row 0 holds the part combos. The sample rows start at row 1.
    preview_->setRowCount(1);
    preview_->setVerticalHeaderItem(0, new QTableWidgetItem(QStringLiteral("項目")));
    for (int c = 0; c < columns; ++c) {
        auto* parts = new QComboBox(preview_);
        parts->setObjectName(QStringLiteral("column%1").arg(c + 1));
        // Item data -1 means the column is skipped. Each part's item has the part's integer value
        // as its data, so a part sits at index value + 1.
        parts->addItem(QStringLiteral("（取り込まない）"), -1);
        for (const PartColumn& column : partColumns())
            parts->addItem(column.caption, int(column.part));
        // Only columns that detectPlan gave a part are preselected; the others stay on skip. For
        // example, a detected part of value 2 selects index 3.
        if (c < detected.columns.size() && detected.columns[c])
            parts->setCurrentIndex(int(*detected.columns[c]) + 1);
        connect(parts, &QComboBox::currentIndexChanged, this, &ImportDialog::fillPreview);
        preview_->setCellWidget(0, c, parts);
        columnParts_.append(parts);
    }
    fillPreview();
}

void ImportDialog::fillPreview() {
    const bool header = header_->isChecked();
    QStringList titles;
    for (int c = 0; c < preview_->columnCount(); ++c) {
        // With a header, the column titles come from the first row's cells. Without one, or for a
        // column beyond that row, the title is the 1-based column number.
        titles.append(header && !table_.rows.isEmpty() && c < table_.rows.front().cells.size()
                          ? table_.rows.front().cells[c]
                          : QStringLiteral("%1列目").arg(c + 1));
    }
    preview_->setHorizontalHeaderLabels(titles);
    // With a header the first row is skipped. For example, 20 rows with a header show rows 2 to 9
    // (previewRows is 8). For an empty table with a header, shown is -1; the max with 0 then
    // leaves only the combo row.
    const qsizetype first = header ? 1 : 0;
    const qsizetype shown = std::min<qsizetype>(previewRows, table_.rows.size() - first);
    preview_->setRowCount(int(1 + std::max<qsizetype>(shown, 0)));
    for (qsizetype r = 0; r < shown; ++r) {
        const CsvRow& row = table_.rows[first + r];
        // Each sample row is headed by its line number in the file, not by its position.
        preview_->setVerticalHeaderItem(int(r + 1),
                                        new QTableWidgetItem(QString::number(row.line)));
        for (int c = 0; c < preview_->columnCount(); ++c)
            preview_->setItem(
                int(r + 1), c,
                new QTableWidgetItem(c < row.cells.size() ? row.cells[c] : QString()));
    }
    preview_->resizeColumnsToContents();
    // When the file could not be read, its error replaces the count, since there are no rows to
    // convert.
    if (!table_.error.isEmpty()) {
        summary_->setText(table_.error);
        return;
    }
    // The count is worked out again on every change, with the same conversion the import itself
    // runs.
    const ImportRows rows = rowsToEntries(table_, plan());
    summary_->setText(QStringLiteral("取り込める行 %1件、取り込めない行 %2件")
                          .arg(rows.entries.size())
                          .arg(rows.refused.size()));
}

ImportPlan ImportDialog::plan() const {
    ImportPlan plan;
    plan.hasHeader = header_->isChecked();
    // There is one entry per column combo, in column order. A skipped column becomes nullopt so
    // that the indexes still match the CSV columns.
    for (const QComboBox* parts : columnParts_) {
        const int part = parts->currentData().toInt();
        plan.columns.append(part < 0 ? std::nullopt : std::optional<Part>(Part(part)));
    }
    return plan;
}

int ImportDialog::group() const {
    return group_->currentData().toInt();
}

} // namespace vr::names
