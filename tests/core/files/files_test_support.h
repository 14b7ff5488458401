#pragma once
#include "cod/cod_kind.h"
#include "core/model/waybill_model.h"
#include "tests/support/printers.h"

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <ostream>
#include <string>

inline void PrintTo(const QByteArray& bytes, std::ostream* out) {
    *out << '"' << bytes.toStdString() << '"';
}

// The cash-on-delivery files that the settings-file suite of the kinds keeps.
inline QString fixturePath(const char* name) {
    return QStringLiteral(VR_SOURCE_DIR "/tests/kinds/settings_files/cod/") +
           QString::fromUtf8(name);
}

inline QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
}

// A cash-on-delivery waybill as the editor starts it: design values and one printer, P.
inline std::unique_ptr<vr::WaybillModel> freshCodModel() {
    auto model = std::make_unique<vr::WaybillModel>(vr::cod::codKind());
    model->setPrinters({QStringLiteral("P")}, QStringLiteral("P"));
    return model;
}

// The 110 lines that a fresh cash-on-delivery waybill writes, to be edited line by line
// (line n of the file is element n - 1).
inline QStringList freshCodLines() {
    QStringList lines = QString::fromLatin1(fileBytes(fixturePath("fresh-waybill-printer-P.ini")))
                            .split(QStringLiteral("\r\n"));
    lines.removeLast(); // after the last line end
    return lines;
}
