#include "started_programs.h"

#include <sys/prctl.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstdlib>
#include <iostream>

namespace vr::launcher::testing {

void PrintTo(const StartRecord& record, std::ostream* out) {
    *out << "{" << record.program.toStdString() << " in " << record.workingFolder.toStdString()
         << " with [" << record.arguments.join(QStringLiteral(", ")).toStdString() << "]}";
}

void adoptStartedPrograms() {
    // A detached program loses its parent at once; as a subreaper this process takes it over.
    if (prctl(PR_SET_CHILD_SUBREAPER, 1) != 0) {
        std::cerr << "cannot adopt started programs\n";
        std::abort();
    }
}

void waitForStartedPrograms() {
    int status = 0;
    while (waitpid(-1, &status, 0) > 0 || errno == EINTR) {
    }
}

} // namespace vr::launcher::testing
