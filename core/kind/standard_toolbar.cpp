/*
 * Builds the fixed table of the title band's toolbar images plus the settings panel's close image;
 * only the open and save indexes come from the caller.
 */
#include "core/kind/standard_toolbar.h"

namespace vr {

QList<ImageSpec> standardToolbar(int openImage, int saveImage) {
    auto band = [](int index, Command command, int left, int width, const char* tip,
                   const char* icon) {
        // Every band image has top 240 and height 720 twips; the icon name becomes a resource
        // path, e.g. "new" gives ":/icons/new.svg".
        return ImageSpec{index,
                         command,
                         Container::MainWindow,
                         {left, 240, width, 720},
                         QString::fromUtf8(tip),
                         QStringLiteral(":/icons/") + QString::fromLatin1(icon) +
                             QStringLiteral(".svg")};
    };
    // Lefts are set one by one, not summed from widths: the export image ends at 2880 and print
    // starts at 3840.
    return {
        band(8, Command::New, 0, 720, "新規", "new"),
        band(openImage, Command::Open, 720, 720, "開く", "open"),
        band(saveImage, Command::Save, 1440, 720, "保存", "save"),
        band(7, Command::ExportText, 2160, 720, "メモ帳：テキストファイル出力", "notepad"),
        band(2, Command::Print, 3840, 720, "印刷", "print"),
        band(6, Command::DeliveryNote, 5760, 1230, "納品書、請求書作成", "invoice"),
        band(1, Command::AddressBook, 7080, 1410, "お届け先の保存、呼び出し", "addressbook"),
        band(3, Command::WebPage, 9720, 720, "Vorelleホームページへアクセスします", "web"),
        band(4, Command::Manual, 10440, 720, "説明書", "manual"),
        band(0, Command::Settings, 11160, 720, "設定", "settings"),
        ImageSpec{5,
                  Command::CloseSettings,
                  Container::SettingsPanel,
                  {6000, 0, 720, 720},
                  QStringLiteral("閉じる"),
                  QStringLiteral(":/icons/close.svg")},
    };
}

} // namespace vr
