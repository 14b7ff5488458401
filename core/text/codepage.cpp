#include "core/text/codepage.h"

#include <QList>

#include <unicode/ucnv.h>

#include <memory>

namespace vr::text {

namespace {

struct ConverterClose {
    void operator()(UConverter* converter) const { ucnv_close(converter); }
};
using Converter = std::unique_ptr<UConverter, ConverterClose>;

// Opens the code page 932 converter; one per thread and direction, because a converter keeps
// state between calls and must not be shared.
Converter openCp932(bool forWriting) {
    UErrorCode status = U_ZERO_ERROR;
    Converter opened(ucnv_open("windows-31j", &status));
    if (U_FAILURE(status)) {
        return Converter();
    }
    if (forWriting) {
        // Qt's own encoder writes FC FC for a character the code page lacks and knows no best
        // fit; with fallbacks and a "?" substitute ICU writes what Windows writes.
        ucnv_setFallback(opened.get(), true);
        ucnv_setSubstChars(opened.get(), "?", 1, &status);
    }
    return opened;
}

UConverter* cp932Decoder() {
    thread_local Converter converter = openCp932(false);
    return converter.get();
}

UConverter* cp932Encoder() {
    thread_local Converter converter = openCp932(true);
    return converter.get();
}

} // namespace

// Read with ICU itself rather than QStringDecoder: the decoder keeps a cut-off last character
// back for a next call that never comes, so a file ending in half a character would lose it
// silently; ICU flushes it as a substitute.
QString fromCp932(const QByteArray& bytes) {
    UConverter* converter = cp932Decoder();
    if (converter == nullptr || bytes.isEmpty()) {
        return {};
    }
    ucnv_resetToUnicode(converter);
    const auto length = static_cast<int32_t>(bytes.size());
    // One byte gives at most one UTF-16 unit in this code page; the retry covers any surprise.
    QString text(bytes.size() + 1, Qt::Uninitialized);
    UErrorCode status = U_ZERO_ERROR;
    int32_t read =
        ucnv_toUChars(converter, reinterpret_cast<UChar*>(text.data()),
                      static_cast<int32_t>(text.size()), bytes.constData(), length, &status);
    if (status == U_BUFFER_OVERFLOW_ERROR) {
        text.resize(read + 1);
        status = U_ZERO_ERROR;
        ucnv_resetToUnicode(converter);
        read = ucnv_toUChars(converter, reinterpret_cast<UChar*>(text.data()),
                             static_cast<int32_t>(text.size()), bytes.constData(), length, &status);
    }
    if (U_FAILURE(status)) {
        return {};
    }
    text.truncate(read);
    return text;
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

QString charactersNotInCp932(const QString& text) {
    // Almost every text converts whole; only then is it worth looking at each character.
    if (toCp932(text).count('?') == text.count(u'?'))
        return {};
    QString found;
    for (const char32_t character : text.toUcs4()) {
        const QString one = QString::fromUcs4(&character, 1);
        if (character != U'?' && !found.contains(one) && toCp932(one) == QByteArrayLiteral("?"))
            found += one;
    }
    return found;
}

} // namespace vr::text
