#pragma once
// The sample cash-on-delivery waybill that ./run prints, and a Qt application for tests that
// print.
#include "cod/cod_kind.h"
#include "cod/settings_layout.h"
#include "core/files/settings_reader.h"
#include "core/model/waybill_model.h"
#include "platform/qt/fonts.h"
#include "platform/qt/printers.h"

#include <QGuiApplication>
#include <QString>

#include <memory>

namespace vr::test {

inline QString sampleWaybillPath() {
    return QStringLiteral(VR_SOURCE_DIR "/resources/samples/cod-sample.txt");
}

// Loaded as opening a saved waybill does; its stored printer is the built-in PDF printer.
inline std::unique_ptr<WaybillModel> loadSampleWaybill() {
    auto model = std::make_unique<WaybillModel>(cod::codKind());
    model->setPrinters(installedPrinterNames(), defaultPrinterName());
    readSettingsFile(*model, sampleWaybillPath(), cod::settingsLayout(), StoredFile::SavedWaybill,
                     false);
    return model;
}

} // namespace vr::test
