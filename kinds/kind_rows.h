#pragma once
#include <iterator>

namespace vr {

// One waybill kind as plain text, for the programs that start the editors without linking them
// (the launcher). The rows are made from kinds/kinds.cmake, which says what each column means.
struct KindRow {
    const char* id;        // "cod", "ordinary", "collect"
    const char* program;   // the editor's program file, without the platform's executable suffix
    const char* caption;   // "代金引換", "普通", "着払"
    const char* form;      // "代金引換連票", "普通連票", "着払連票"
    char letter;           // the last character of a companion's command line that picks it
    int launcherRow;       // its row on the launcher's window, from the top
    int listLine;          // its line in the launcher's program list, from 0
    const char* pictogram; // the resource of its icon on the launcher's window
};

// Every kind, in the order the suite offers them: cash-on-delivery, ordinary, freight-collect.
inline constexpr KindRow kindRows[] = {
#include "kinds/kind_rows.inc"
};

inline constexpr int kindCount = int(std::size(kindRows));

} // namespace vr
