// Reports, on stdout, the time from the launch stamp the driver put in VR_BENCH_T0_NS (wall
// clock, nanoseconds) to the end of the first paint of a top-level window, and the peak resident
// memory at that moment; then ends the program.
#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <cstdio>

namespace {

long long peakResidentKb() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong();
    }
    return -1;
}

class PaintProbe : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!done_ && event->type() == QEvent::UpdateRequest && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->isWindow()) {
            done_ = true;
            // Runs after the update request, that is after the window's content is painted.
            QTimer::singleShot(0, [] {
                const long long now = std::chrono::duration_cast<std::chrono::nanoseconds>(
                                          std::chrono::system_clock::now().time_since_epoch())
                                          .count();
                const long long t0 = qEnvironmentVariable("VR_BENCH_T0_NS").toLongLong();
                std::printf("painted_ms=%.2f peak_rss_kb=%lld\n", (now - t0) / 1e6,
                            peakResidentKb());
                std::fflush(stdout);
                std::_Exit(0);
            });
        }
        return false;
    }

private:
    bool done_ = false;
};

void installProbe() { QCoreApplication::instance()->installEventFilter(new PaintProbe(qApp)); }

} // namespace

Q_COREAPP_STARTUP_FUNCTION(installProbe)
