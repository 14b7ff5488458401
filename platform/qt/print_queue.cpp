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

} // namespace

QueueState printerQueueState(const QString& printerName) {
    QueueState state;
    const QByteArray name = printerName.toUtf8();
    char uri[HTTP_MAX_URI];
    if (name.isEmpty() ||
        httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", 0,
                         "/printers/%s", name.constData()) != HTTP_URI_STATUS_OK) {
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
    const QByteArray name = printerName.toUtf8();
    if (name.isEmpty()) {
        return 0;
    }
    cups_job_t* jobs = nullptr;
    const int count =
        cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, name.constData(), 1, CUPS_WHICHJOBS_ALL);
    int newest = 0;
    for (int i = 0; i < count; ++i) {
        newest = std::max(newest, jobs[i].id);
    }
    cupsFreeJobs(count, jobs);
    return newest;
}

} // namespace vr
