#include "core/text/width.h"

#include <unicode/translit.h>
#include <unicode/unistr.h>

#include <memory>

namespace vr::text {

namespace {

// Building a transliterator parses its rules, which is slow; each thread keeps its own because a
// transliterator is not meant to be used from two threads at once.
std::unique_ptr<const icu::Transliterator> transliterator(const char* id) {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<const icu::Transliterator> created(icu::Transliterator::createInstance(
        icu::UnicodeString::fromUTF8(id), UTRANS_FORWARD, status));
    if (U_FAILURE(status)) {
        return nullptr;
    }
    return created;
}

const icu::Transliterator* toFull() {
    thread_local std::unique_ptr<const icu::Transliterator> cached(
        transliterator("Halfwidth-Fullwidth"));
    return cached.get();
}

const icu::Transliterator* toHalf() {
    thread_local std::unique_ptr<const icu::Transliterator> cached(
        transliterator("Fullwidth-Halfwidth"));
    return cached.get();
}

QString transliterate(const icu::Transliterator* converter, const QString& text) {
    if (converter == nullptr) {
        return text;
    }
    icu::UnicodeString buffer(reinterpret_cast<const UChar*>(text.utf16()),
                              static_cast<int32_t>(text.size()));
    converter->transliterate(buffer);
    return QString(reinterpret_cast<const QChar*>(buffer.getBuffer()), buffer.length());
}

} // namespace

QString toFullWidth(const QString& text) {
    QString wide = transliterate(toFull(), text);
    // A lone half-width voiced mark comes out as the combining mark; Windows gives the spacing one.
    wide.replace(QChar(0x3099), QChar(0x309B));
    wide.replace(QChar(0x309A), QChar(0x309C));
    return wide;
}

QString toHalfWidth(const QString& text) {
    QString narrow = transliterate(toHalf(), text);
    // "￥" narrows to the yen sign, which code page 932 writes as the backslash byte anyway.
    narrow.replace(QChar(0x00A5), QLatin1Char('\\'));
    // The spacing voiced marks have half-width forms too, so a lone ﾞ or ﾟ comes back as it went.
    narrow.replace(QChar(0x309B), QChar(0xFF9E));
    narrow.replace(QChar(0x309C), QChar(0xFF9F));
    return narrow;
}

} // namespace vr::text
