#pragma once
#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace vr {

class WaybillModel;

// Paper size numbers the settings panel knows by heart: 0 leaves the printer's paper alone,
// 256 is a user-defined size given in millimetres, 9 is A4.
inline constexpr int leavePaperAlone = 0;
inline constexpr int userDefinedPaper = 256;
inline constexpr int a4Paper = 9;

// One paper of a printer driver's list, as the driver reports it: its paper size number and its
// width and length in tenths of a millimetre.
struct DriverPaper {
    int number = 0;
    int width_tenthMm = 0;
    int length_tenthMm = 0;
};

struct PaperSizeMm {
    double width_mm = 0;
    double height_mm = 0;
};

// What the paper check needs of the current printer. The window and the print tool give it the
// installed printer; tests give it a paper list of their own.
class PrinterDriver {
public:
    virtual ~PrinterDriver() = default;

    // The driver's papers in the driver's order; empty when the driver cannot be asked.
    virtual QList<DriverPaper> papers() const = 0;

    // False when the printer refuses a user-defined paper size (number 256); a printer that
    // cannot be asked has refused nothing.
    virtual bool acceptsCustomSize() const = 0;

    // Makes the paper with this number the printer's paper; false when the printer refuses it.
    virtual bool setPaper(int number) = 0;

    // The printer's paper as it now stands; nullopt when it cannot be read.
    virtual std::optional<PaperSizeMm> paperSize() const = 0;
};

// The carrier's continuous form is 127 mm long and wider than 195 mm: a paper matches when it is
// wider than 1950 tenths and its length is within 3 tenths of 1270 (126.8 to 127.2 mm).
bool isWaybillPaper(const DriverPaper& paper);

// The number of the last matching paper in the driver's order, so a later paper of the right
// size wins over an earlier one.
std::optional<int> waybillPaperNumber(const QList<DriverPaper>& papers);

// A length for the paper boxes with one decimal and no leading zero: 220 gives "220.0",
// 127.04 gives "127.0", 0.5 gives ".5".
QString oneDecimal(double value);

// The two warnings of an announced check, each two lines joined by CR LF.
QString customSizeWarning();
QString a4Warning();

struct PaperCheckHooks {
    // After each paper of the driver's list has been tested: papers tested so far, and how many
    // there are.
    std::function<void(int tested, int count)> progress;
    // An announced check that falls back to a default paper says so (warning icon, OK).
    std::function<void(const QString& text)> warn;
};

enum class Announce { No, Yes };

// Finds the paper the waybill is printed on for the current printer and writes it into the paper
// boxes (size number, width, height): the driver's own waybill paper when it has one; otherwise
// the user-defined 220 x 127 mm size, or A4 when the printer refuses user-defined sizes. Only
// the two fallbacks speak, and only when announced.
void checkPaper(WaybillModel& model, PrinterDriver& driver, Announce announce,
                const PaperCheckHooks& hooks = {});

} // namespace vr
