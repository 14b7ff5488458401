// Any bytes as the cash-on-delivery settings file and as a saved waybill, with and without
// optionoff.txt: the reader must never crash, and the model it leaves must always write a
// well-formed 110-line file that reads back without trouble.
#include "cod/cod_kind.h"
#include "cod/settings_layout.h"
#include "core/files/settings_reader.h"
#include "core/files/settings_writer.h"
#include "core/model/waybill_model.h"
#include "core/text/codepage.h"

#include <QByteArray>
#include <QRegularExpression>
#include <QStringList>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

// Printer lines must name one of these after "***"; "P" is listed twice, so the model is also
// given a repeated name.
const QStringList printers = {QStringLiteral("P"), QStringLiteral("Q"), QStringLiteral("P")};

// The line index is zero-based and is printed one-based.
[[noreturn]] void fail(const char* what, qsizetype line, const QString& text) {
    std::fprintf(stderr, "malformed settings file, line %lld (%s): %s\n",
                 static_cast<long long>(line + 1), what, text.toUtf8().constData());
    std::abort();
}

bool lineHasItsForm(const vr::SettingsLine& line, const QString& text) {
    // A number is a space or minus sign, then digits with an optional fraction or a fraction
    // alone, then exactly one space: " 12.5 " and "-.5 " match, while "12" and " 1. " do not.
    static const QRegularExpression number(
        QStringLiteral("\\A[ -]([0-9]+(\\.[0-9]+)?|\\.[0-9]+) \\z"));
    switch (line.kind) {
    case vr::LineKind::Empty:
        return text.isEmpty();
    case vr::LineKind::Flag:
        return text == QLatin1String("0") || text == QLatin1String("1");
    case vr::LineKind::Text:
        return text.startsWith(QLatin1String("###"));
    case vr::LineKind::Option:
        return text == QLatin1String("True") || text == QLatin1String("False");
    case vr::LineKind::Check:
        return text == QLatin1String(" 0 ") || text == QLatin1String(" 1 ");
    case vr::LineKind::Number:
        return number.match(text).hasMatch();
    case vr::LineKind::Printer:
        return text.startsWith(QLatin1String("***")) && printers.contains(text.mid(3));
    }
    // Reached only for a kind value outside the cases above, which counts as the wrong form.
    return false;
}

// Every line ended by CR LF, no CR anywhere else, and each line in the form of its kind.
void checkWellFormed(const QByteArray& bytes, const vr::SettingsLayout& layout) {
    qsizetype start = 0;
    for (qsizetype i = 0; i < layout.lines.size(); ++i) {
        // Finds the next CR and requires an LF right after it. For "1\r\n0\r\n", the first line
        // gives end 1, the next start is 3 and the second end is 4.
        const qsizetype end = bytes.indexOf('\r', start);
        if (end < 0 || end + 1 >= bytes.size() || bytes.at(end + 1) != '\n')
            fail("no CR LF", i, QString());
        const QString text = vr::text::fromCp932(bytes.mid(start, end - start));
        if (!lineHasItsForm(layout.lines[i], text))
            fail("wrong form", i, text);
        start = end + 2;
    }
    // Once every layout line is read, the bytes must be used up; any trailing content is reported
    // one past the last line.
    if (start != bytes.size())
        fail("more than the layout", layout.lines.size(), QString());
}

// Reads the input into a fresh model and checks what that model writes. It then reads the written
// bytes back as a saved waybill, without optionoff.txt, into a second model and checks its output
// too. This way a written file must itself be accepted input.
void readAndCheck(const QByteArray& input, vr::StoredFile file, bool optionOff) {
    const vr::SettingsLayout& layout = vr::cod::settingsLayout();
    vr::WaybillModel model(vr::cod::codKind());
    model.setPrinters(printers, QStringLiteral("Q"));
    vr::readSettingsBytes(model, input, layout, file, optionOff);
    const QByteArray written = vr::settingsFileBytes(model, layout);
    checkWellFormed(written, layout);

    vr::WaybillModel reopened(vr::cod::codKind());
    reopened.setPrinters(printers, QStringLiteral("Q"));
    vr::readSettingsBytes(reopened, written, layout, vr::StoredFile::SavedWaybill, false);
    checkWellFormed(vr::settingsFileBytes(reopened, layout), layout);
}

} // namespace

// Each input is tried four ways: as both stored file kinds, each with and without optionoff.txt.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray input(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    for (vr::StoredFile file : {vr::StoredFile::SettingsFile, vr::StoredFile::SavedWaybill}) {
        readAndCheck(input, file, false);
        readAndCheck(input, file, true);
    }
    return 0;
}
