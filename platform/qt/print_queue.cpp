#include "platform/qt/print_queue.h"

#include <QLibrary>
#include <QStringList>

#include <cups/cups.h>

#include <algorithm>
#include <iterator>
#include <memory>

namespace vr {

namespace {

template <typename Function> bool resolve(QLibrary& library, const char* symbol, Function*& into) {
    into = reinterpret_cast<Function*>(library.resolve(symbol));
    return into != nullptr;
}

// libcups is opened when the server is first asked, not linked: linked, it and the libraries it
// brings (TLS, Kerberos, zeroconf) are loaded and started before every editor's window can
// appear, although only printing asks the server anything. Qt's printer support opens it the same
// way, through its print plugin. Without it nothing can be said about any printer.
struct Cups {
    decltype(&::httpAssembleURIf) assembleUri = nullptr;
    decltype(&::ippNewRequest) newRequest = nullptr;
    decltype(&::ippAddString) addString = nullptr;
    decltype(&::ippAddStrings) addStrings = nullptr;
    decltype(&::ippAddBoolean) addBoolean = nullptr;
    decltype(&::cupsDoRequest) doRequest = nullptr;
    decltype(&::cupsUser) user = nullptr;
    decltype(&::ippDelete) deleteIpp = nullptr;
    decltype(&::ippGetStatusCode) statusCode = nullptr;
    decltype(&::ippFindAttribute) findAttribute = nullptr;
    decltype(&::ippFindNextAttribute) findNextAttribute = nullptr;
    decltype(&::ippGetBoolean) getBoolean = nullptr;
    decltype(&::ippGetInteger) getInteger = nullptr;
    decltype(&::ippGetString) getString = nullptr;
    decltype(&::ippGetCount) getCount = nullptr;
    bool usable = false;

    Cups() {
        QLibrary library(QStringLiteral("cups"), 2);
        usable = resolve(library, "httpAssembleURIf", assembleUri) &&
                 resolve(library, "ippNewRequest", newRequest) &&
                 resolve(library, "ippAddString", addString) &&
                 resolve(library, "ippAddStrings", addStrings) &&
                 resolve(library, "ippAddBoolean", addBoolean) &&
                 resolve(library, "cupsDoRequest", doRequest) &&
                 resolve(library, "cupsUser", user) && resolve(library, "ippDelete", deleteIpp) &&
                 resolve(library, "ippGetStatusCode", statusCode) &&
                 resolve(library, "ippFindAttribute", findAttribute) &&
                 resolve(library, "ippFindNextAttribute", findNextAttribute) &&
                 resolve(library, "ippGetBoolean", getBoolean) &&
                 resolve(library, "ippGetInteger", getInteger) &&
                 resolve(library, "ippGetString", getString) &&
                 resolve(library, "ippGetCount", getCount);
    }
};

// Null when libcups cannot be opened.
const Cups* cups() {
    static const Cups opened;
    return opened.usable ? &opened : nullptr;
}

struct IppDeleter {
    void operator()(ipp_t* ipp) const { cups()->deleteIpp(ipp); }
};
using Ipp = std::unique_ptr<ipp_t, IppDeleter>;

// IPP printer-state: 5 is stopped.
constexpr int printerStopped = 5;

// The printer's address on the local server; false for a name that cannot be one.
bool printerUri(const Cups& cups, const QString& printerName, char (&uri)[HTTP_MAX_URI]) {
    const QByteArray name = printerName.toUtf8();
    return !name.isEmpty() &&
           cups.assembleUri(HTTP_URI_CODING_ALL, uri, HTTP_MAX_URI, "ipp", nullptr, "localhost", 0,
                            "/printers/%s", name.constData()) == HTTP_URI_STATUS_OK;
}

} // namespace

QueueState printerQueueState(const QString& printerName) {
    QueueState state;
    const Cups* const server = cups();
    char uri[HTTP_MAX_URI];
    if (!server || !printerUri(*server, printerName, uri)) {
        return state;
    }
    const Cups& c = *server;
    ipp_t* request = c.newRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
    c.addString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
    static const char* const wanted[] = {"printer-is-accepting-jobs", "printer-state",
                                         "printer-state-message", "printer-state-reasons"};
    c.addStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes",
                 int(std::size(wanted)), nullptr, wanted);
    // The request is freed by the call; the answer is ours.
    const Ipp answer(c.doRequest(CUPS_HTTP_DEFAULT, request, "/"));
    if (!answer || c.statusCode(answer.get()) > IPP_STATUS_OK_CONFLICTING) {
        return state;
    }
    if (ipp_attribute_t* accepting =
            c.findAttribute(answer.get(), "printer-is-accepting-jobs", IPP_TAG_BOOLEAN)) {
        state.acceptsJobs = c.getBoolean(accepting, 0) != 0;
    }
    if (ipp_attribute_t* printing = c.findAttribute(answer.get(), "printer-state", IPP_TAG_ENUM)) {
        state.stopped = c.getInteger(printing, 0) == printerStopped;
    }
    if (ipp_attribute_t* message =
            c.findAttribute(answer.get(), "printer-state-message", IPP_TAG_TEXT)) {
        state.reason = QString::fromUtf8(c.getString(message, 0, nullptr)).trimmed();
    }
    if (state.reason.isEmpty()) {
        // No message of the administrator's: the server's keywords ("paused") say what there is.
        QStringList keywords;
        if (ipp_attribute_t* reasons =
                c.findAttribute(answer.get(), "printer-state-reasons", IPP_TAG_KEYWORD)) {
            for (int i = 0; i < c.getCount(reasons); ++i) {
                const QString keyword = QString::fromUtf8(c.getString(reasons, i, nullptr));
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
    const Cups* const server = cups();
    char uri[HTTP_MAX_URI];
    if (!server || !printerUri(*server, printerName, uri)) {
        return 0;
    }
    const Cups& c = *server;
    // Only the numbers: the server keeps a history of finished jobs, and every part of a group
    // asks twice, so the jobs' other attributes would be read again and again for nothing.
    ipp_t* request = c.newRequest(IPP_OP_GET_JOBS);
    c.addString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
    c.addString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr,
                c.user());
    c.addBoolean(request, IPP_TAG_OPERATION, "my-jobs", 1);
    c.addString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "which-jobs", nullptr, "all");
    c.addString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr,
                "job-id");
    const Ipp answer(c.doRequest(CUPS_HTTP_DEFAULT, request, "/"));
    if (!answer || c.statusCode(answer.get()) > IPP_STATUS_OK_CONFLICTING) {
        return 0;
    }
    int newest = 0;
    for (ipp_attribute_t* id = c.findAttribute(answer.get(), "job-id", IPP_TAG_INTEGER); id;
         id = c.findNextAttribute(answer.get(), "job-id", IPP_TAG_INTEGER)) {
        newest = std::max(newest, c.getInteger(id, 0));
    }
    return newest;
}

} // namespace vr
