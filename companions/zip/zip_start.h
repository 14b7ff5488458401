#pragma once
#include <QString>
#include <QStringList>

namespace vr::zip {

// What an editor hands the search on its command line: its own window caption, then, for a
// left-button start, ">>>" and the postal code to look up (possibly empty).
struct ZipStart {
    QString caller; // the caption the answer goes to; empty when started by hand
    QString code;
};

// The arguments are one text up to the end of the command line: a caption with blanks that a
// shell split is joined again. The caption ends at the first ">>>".
ZipStart parseZipStart(const QStringList& arguments);

// The window's title, which the editors know the search by.
QString zipWindowTitle();

} // namespace vr::zip
