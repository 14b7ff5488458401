#include "platform/qt/print_queue.h"

#include <QStringList>

#include <cups/cups.h>

#include <algorithm>
#include <iterator>
#include <memory>

namespace vr {

namespace {

struct IppDeleter {
    void operator()(ipp_t* ipp) const { ippDelete(ipp); }
};
using Ipp = std::unique_ptr<ipp_t, IppDeleter>;

// IPP printer-state: 5 is stopped.
constexpr int printerStopped = 5;

// The printer's address on the local server; false for a name that cannot be one.
bool printerUri(const QString& printerName, char (&uri)[HTTP_MAX_URI]) {
    const QByteArray name = printerName.toUtf8();
    return !name.isEmpty() &&
           httpAssembleURIf(HTTP_URI_CODING_ALL, uri, HTTP_MAX_URI, "ipp", nullptr, "localhost", 0,
                            "/printers/%s", name.constData()) == HTTP_URI_STATUS_OK;
}

} // namespace

QueueState printerQueueState(const QString& printerName) {
    QueueState state;
    char uri[HTTP_MAX_URI];
    if (!printerUri(printerName, uri)) {
        return state;
    }
    ipp_t* request = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
    static const char* const wanted[] = {"printer-is-accepting-jobs", "printer-state",
                                         "printer-state-message", "printer-state-reasons"};
    ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes",
                  int(std::size(wanted)), nullptr, wanted);
    // The request is freed by the call; the answer is ours.
    const Ipp answer(cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/"));
    if (!answer || ippGetStatusCode(answer.get()) > IPP_STATUS_OK_CONFLICTING) {
        return state;
    }
    if (ipp_attribute_t* accepting =
            ippFindAttribute(answer.get(), "printer-is-accepting-jobs", IPP_TAG_BOOLEAN)) {
        state.acceptsJobs = ippGetBoolean(accepting, 0) != 0;
    }
    if (ipp_attribute_t* printing = ippFindAttribute(answer.get(), "printer-state", IPP_TAG_ENUM)) {
        state.stopped = ippGetInteger(printing, 0) == printerStopped;
    }
    if (ipp_attribute_t* message =
            ippFindAttribute(answer.get(), "printer-state-message", IPP_TAG_TEXT)) {
        state.reason = QString::fromUtf8(ippGetString(message, 0, nullptr)).trimmed();
    }
    if (state.reason.isEmpty()) {
        // No message of the administrator's: the server's keywords ("paused") say what there is.
        QStringList keywords;
        if (ipp_attribute_t* reasons =
                ippFindAttribute(answer.get(), "printer-state-reasons", IPP_TAG_KEYWORD)) {
            for (int i = 0; i < ippGetCount(reasons); ++i) {
                const QString keyword = QString::fromUtf8(ippGetString(reasons, i, nullptr));
                if (!keyword.isEmpty() && keyword != QLatin1String("none")) {
                    keywords.append(keyword);
                }
            }
        }
        state.reason = keywords.join(QStringLiteral(", "));
    }
    return state;
}

int newestOwnJob(const QString& printerName) {
    char uri[HTTP_MAX_URI];
    if (!printerUri(printerName, uri)) {
        return 0;
    }
    // Only the numbers: the server keeps a history of finished jobs, and every part of a group
    // asks twice, so the jobs' other attributes would be read again and again for nothing.
    ipp_t* request = ippNewRequest(IPP_OP_GET_JOBS);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr,
                 cupsUser());
    ippAddBoolean(request, IPP_TAG_OPERATION, "my-jobs", 1);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "which-jobs", nullptr, "all");
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr,
                 "job-id");
    const Ipp answer(cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/"));
    if (!answer || ippGetStatusCode(answer.get()) > IPP_STATUS_OK_CONFLICTING) {
        return 0;
    }
    int newest = 0;
    for (ipp_attribute_t* id = ippFindAttribute(answer.get(), "job-id", IPP_TAG_INTEGER); id;
         id = ippFindNextAttribute(answer.get(), "job-id", IPP_TAG_INTEGER)) {
        newest = std::max(newest, ippGetInteger(id, 0));
    }
    return newest;
}

} // namespace vr
