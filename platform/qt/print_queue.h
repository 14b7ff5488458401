#pragma once
#include <QString>

namespace vr {

// How the print server holds a printer: whether it takes jobs and whether it prints them, with
// the server's own words for why not. A printer the server does not know, or no server at all,
// counts as taking and printing everything: nothing can be said about it.
struct QueueState {
    bool acceptsJobs = true;
    bool stopped = false; // jobs are taken but wait until the printer is started again
    QString reason;       // the server's message about the printer, as it gives it
};

// Asked of the CUPS server the printer list comes from; Qt's printer support tells neither.
QueueState printerQueueState(const QString& printerName);

// The id of this user's newest job on the printer that the server still lists, finished ones
// too; 0 when there is none. A job made since shows as a higher id.
int newestOwnJob(const QString& printerName);

} // namespace vr
