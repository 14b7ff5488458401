#pragma once
#include "cod/cod_kind.h"
#include "core/model/waybill_model.h"
#include "tests/support/printers.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#include <memory>
#include <ostream>
#include <string>

inline QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline bool writeBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A cash-on-delivery waybill as the editor starts it, with the printers P and Q.
inline std::unique_ptr<vr::WaybillModel> freshWaybill() {
    auto model = std::make_unique<vr::WaybillModel>(vr::cod::codKind());
    model->setPrinters({QStringLiteral("P"), QStringLiteral("Q")}, QStringLiteral("P"));
    return model;
}

// Every field, group and setting away from the design values, marked with `mark`.
inline void fillWaybill(vr::WaybillModel& model, const QString& mark) {
    using namespace vr;
    using namespace vr::cod;
    for (int i = 0; i < model.fieldCount(); ++i)
        model.setField(i, QStringLiteral("%1,%2，").arg(mark).arg(i));
    model.setField(CollectionAmount, QStringLiteral("60000"));
    model.selectOption(Option2, 3);
    model.selectOption(Option5, 6);
    model.setCheck(Check1, 1, 1);
    model.setCheck(Check5, 0, 1);
    model.setSetting(Setting::OffsetDown, QStringLiteral("1.5"));
    model.setSetting(Setting::PaperWidth, QStringLiteral("210"));
    model.setSetting(Setting::Typeface, QStringLiteral("1"));
    model.setSetting(Setting::AutoLoad, QStringLiteral("1"));
    model.setSetting(Setting::AutoDay, QStringLiteral("1"));
    model.choosePrinter(QStringLiteral("Q"));
}

// What a folder holds, sub-folders marked with a trailing "/", for comparing before and after.
inline QStringList folderContents(const QString& folder) {
    QStringList entries;
    const QDir dir(folder);
    for (const QFileInfo& entry : dir.entryInfoList(
             QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name)) {
        // A link is listed as itself, never followed.
        const bool folder = entry.isDir() && !entry.isSymLink();
        entries.append(folder ? entry.fileName() + QLatin1Char('/') : entry.fileName());
        if (folder) {
            for (const QString& inner : folderContents(entry.filePath()))
                entries.append(entry.fileName() + QLatin1Char('/') + inner);
        }
    }
    return entries;
}
