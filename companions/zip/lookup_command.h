#pragma once
#include <QString>
#include <QStringList>

class QTextStream;

namespace vr::postal {
class PostalList;
}

namespace vr::zip {

// vrzip --lookup TEXT: every match of the search box's rules as a UTF-8 CSV line
// "123-4567","address". Exit 0 with matches, 1 none, 2 a usage error or no readable list.
int runLookup(const QStringList& arguments, const postal::PostalList& list, QTextStream& out,
              QTextStream& err);

// True when the arguments ask for the command line rather than the window.
bool isLookupCommand(const QStringList& arguments);

} // namespace vr::zip
