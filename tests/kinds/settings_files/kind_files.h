#pragma once
// What the settings-file suite knows of a kind beyond its tables, and where the kind's files lie.
// Each kind's own test file in KIND/ registers its shape, so that the cases common to every kind
// run over the registry of kinds and find it by the kind's id.
#include <QList>
#include <QMap>
#include <QString>

namespace vr::test {

struct KindFileShape {
    int lines = 0;               // the lines of the settings file and of a saved waybill
    QList<int> fieldsOnTwoLines; // fields the file stores twice (the line read last counts)
};

inline QMap<QString, KindFileShape>& kindFileShapes() {
    static QMap<QString, KindFileShape> shapes;
    return shapes;
}

// A kind's test file registers its shape with one static object of this type.
struct KindFileShapeOf {
    KindFileShapeOf(const char* kind, const KindFileShape& shape) {
        kindFileShapes().insert(QString::fromLatin1(kind), shape);
    }
};

// A file of the kind's own: KIND/NAME beside the suite, "fresh-waybill-printer-P.ini" as a fresh
// waybill with the one printer P writes it, "saved-waybill-filled.ini" a saved waybill written
// out by hand.
inline QString kindFixture(const QString& kind, const char* name) {
    return QStringLiteral(VR_TEST_DIR "/") + kind + QLatin1Char('/') + QString::fromUtf8(name);
}

} // namespace vr::test
