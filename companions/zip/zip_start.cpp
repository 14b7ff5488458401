/*
 * Joins the arguments with blanks and splits at the first ">>>". For example, "Edit A>>>1000001"
 * gives the caller "Edit A" and the code "1000001".
 */
#include "companions/zip/zip_start.h"

namespace vr::zip {

ZipStart parseZipStart(const QStringList& arguments) {
    const QString whole = arguments.join(QLatin1Char(' '));
    const qsizetype mark = whole.indexOf(QLatin1String(">>>"));
    if (mark < 0)
        return {whole, QString()};
    return {whole.left(mark), whole.mid(mark + 3)};
}

QString zipWindowTitle() {
    return QStringLiteral("ジッパロ[Vorelleアプリ]");
}

} // namespace vr::zip
