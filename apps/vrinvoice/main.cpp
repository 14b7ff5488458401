// vrinvoice: セイカル, the suite's delivery notes and invoices; or `vrinvoice --pdf ...` for
// scripts.
#include "companions/invoice/print/command_line.h"
#include "companions/invoice/ui/invoice_app.h"
#include "core/base/folders.h"
#include "platform/qt/fonts.h"

#include <QGuiApplication>

int main(int argc, char** argv) {
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    if (!arguments.isEmpty() && arguments.front().startsWith(QLatin1String("--"))) {
        // Printing to a PDF needs fonts but no screen.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        QGuiApplication app(argc, argv);
        vr::installFontSubstitutes();
        const vr::FolderInputs in = vr::FolderInputs::fromSystem();
        QTextStream out(stdout), err(stderr);
        const vr::invoice::InvoiceFolders folders{vr::perUserFolder(in),
                                                  vr::rootFolder(in.driveRoot)};
        if (const auto code = vr::invoice::runInvoiceCommandLine(arguments, folders, out, err))
            return *code;
    }
    return vr::invoice::runInvoiceWindow(argc, argv);
}
