// Stands in for an editor saving one waybill again and again, as fast as it can: the saved
// waybill "山田" in the data folder given as the first argument, its recipient alternating
// between the second and the third argument. Runs until it is killed.
#include "cod/cod_kind.h"
#include "cod/settings_layout.h"
#include "core/files/waybill_store.h"
#include "core/model/waybill_model.h"

#include <QCoreApplication>
#include <QString>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 4)
        return 2;
    const vr::WaybillStore store(args[1]);
    vr::WaybillModel model(vr::cod::codKind());
    model.setPrinters({QStringLiteral("P")}, QStringLiteral("P"));
    for (int i = 0;; ++i) {
        model.setField(3, args[2 + i % 2]);
        if (!store.save(model, QStringLiteral("山田"), vr::cod::settingsLayout()))
            return 1;
    }
}
