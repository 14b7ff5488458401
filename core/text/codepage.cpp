#include "core/text/codepage.h"

#include <QStringDecoder>

#include <unicode/ucnv.h>

#include <memory>

namespace vr::text {

namespace {

struct ConverterClose {
    void operator()(UConverter* converter) const { ucnv_close(converter); }
};
using Converter = std::unique_ptr<UConverter, ConverterClose>;

// Qt's own encoder writes FC FC for a character the code page lacks, and it has no best-fit
// mappings; ICU's converter with fallbacks and a "?" substitute writes what Windows writes.
// One converter per thread: a converter keeps state between calls and must not be shared.
UConverter* cp932Encoder() {
    thread_local Converter converter = [] {
        UErrorCode status = U_ZERO_ERROR;
        Converter opened(ucnv_open("windows-31j", &status));
        if (U_FAILURE(status)) {
            return Converter();
        }
        ucnv_setFallback(opened.get(), true);
        ucnv_setSubstChars(opened.get(), "?", 1, &status);
        return opened;
    }();
    return converter.get();
}

} // namespace

QString fromCp932(const QByteArray& bytes) {
    QStringDecoder decoder("windows-31j");
    return decoder.decode(bytes);
}

QByteArray toCp932(const QString& text) {
    UConverter* converter = cp932Encoder();
    if (converter == nullptr || text.isEmpty()) {
        return {};
    }
    ucnv_resetFromUnicode(converter);
    const auto* source = reinterpret_cast<const UChar*>(text.utf16());
    const auto length = static_cast<int32_t>(text.size());
    // A UTF-16 unit never needs more than two bytes in code page 932.
    QByteArray bytes(static_cast<qsizetype>(UCNV_GET_MAX_BYTES_FOR_STRING(length, 2)), '\0');
    UErrorCode status = U_ZERO_ERROR;
    const int32_t written = ucnv_fromUChars(
        converter, bytes.data(), static_cast<int32_t>(bytes.size()), source, length, &status);
    if (U_FAILURE(status)) {
        return {};
    }
    bytes.truncate(written);
    return bytes;
}

} // namespace vr::text
