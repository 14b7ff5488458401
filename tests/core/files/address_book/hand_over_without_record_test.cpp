// An add5.sys that ends before its record brings no recipient: the one the settings file restored
// stays in every kind, and so does the sender.
#include "core/link/address_book.h"
#include "core/model/waybill_model.h"
#include "kinds/registry.h"
#include "tests/core/files/files_test_support.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace vr;

namespace {

// Gathers the field indexes of one address block in a fixed order: postal code, each address line,
// then name and phone.
QList<int> addressFields(const AddressBlock& block) {
    QList<int> fields{block.postalCode};
    fields += block.addressLines;
    fields += {block.name, block.phone};
    return fields;
}

TEST(HandOverWithoutRecord, LeavesTheRestoredRecipientAsItWas) {
    struct Row {
        const char* name;
        QByteArray bytes;
    };
    // Each row is a whole add5.sys: only its first line with and without CR LF, its first two
    // lines, or no bytes at all.
    const QList<Row> rows = {
        {"mode line only", "0\r\n"},
        {"mode without its line end", "0"},
        {"mode and group lines", "0\r\n3\r\n"},
        {"empty file", ""},
    };
    for (const KindEntry& entry : kindRegistry()) {
        const EditorKind* kind = &entry.kind();
        for (const Row& row : rows) {
            SCOPED_TRACE(kind->caption.toStdString() + " " + row.name);
            // A fresh folder for each kind and row keeps one case's add5.sys from reaching the
            // next.
            QTemporaryDir home;
            writeBytes(home.filePath(QStringLiteral("add5.sys")), row.bytes);
            WaybillModel model(*kind);
            QList<int> fields = addressFields(kind->roles.recipient);
            fields += addressFields(kind->roles.sender);
            // Each field gets a value built from its own index, so field 7 holds 設定7, and a field
            // that is cleared or given another field's value shows up.
            for (int field : fields)
                model.setField(field, QStringLiteral("設定%1").arg(field));

            // The folder is passed both bare and with a trailing slash; the import must report
            // false for every row.
            EXPECT_FALSE(link::importHandOver(model, home.path(), home.path() + QLatin1Char('/')));

            for (int field : fields) {
                EXPECT_EQ(model.field(field), QStringLiteral("設定%1").arg(field)) << field;
            }
        }
    }
}

} // namespace
