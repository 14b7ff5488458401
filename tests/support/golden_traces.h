#pragma once
#include "core/kind/editor_kind.h"
#include "core/print/print_layout.h"

#include <QString>

#include <string>
#include <vector>

namespace vr::test {

// Whole waybills of one form against stored traces: each FOLDER/NAME.waybill is printed with the
// fixed-pitch measurer and compared with FOLDER/NAME.trace. A missing trace, or
// VR_UPDATE_GOLDEN=1, writes the trace instead; review it before committing.
struct GoldenTraceForm {
    const EditorKind& kind;
    const PrintLayout& layout;
    QString folder;
};

// The waybill names of the folder (the files' names without ".waybill"), in name order.
std::vector<std::string> goldenWaybillNames(const QString& folder);

// A waybill name as a test name: everything but letters and digits becomes '_'.
std::string goldenTestName(const std::string& waybillName);

// Prints the named waybill of the form and checks it line by line against its stored trace, so a
// failure names the first operation that moved.
void checkGoldenTrace(const GoldenTraceForm& form, const std::string& waybillName);

} // namespace vr::test
