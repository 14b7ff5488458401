// Reports, on stdout, the time from the launch stamp the driver put in VR_BENCH_T0_NS (wall
// clock, nanoseconds) to the end of the first paint of a top-level window, and the peak resident
// memory at that moment; then ends the program. Two earlier moments come with it, the same for any
// program it is preloaded into: when every library is loaded and relocated (the probe's own
// initialiser runs just before the program's), and when the application object has started.
#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <cstdio>

namespace {

double sinceLaunchMs() {
    const long long now = std::chrono::duration_cast<std::chrono::nanoseconds>(
                              std::chrono::system_clock::now().time_since_epoch())
                              .count();
    return (now - qEnvironmentVariable("VR_BENCH_T0_NS").toLongLong()) / 1e6;
}

double loadedMs = 0;
double applicationMs = 0;

[[gnu::constructor]] void noteLoaded() {
    loadedMs = sinceLaunchMs();
}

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
                std::printf("loaded_ms=%.2f application_ms=%.2f painted_ms=%.2f "
                            "peak_rss_kb=%lld\n",
                            loadedMs, applicationMs, sinceLaunchMs(), peakResidentKb());
                std::fflush(stdout);
                std::_Exit(0);
            });
        }
        return false;
    }

private:
    bool done_ = false;
};

void installProbe() {
    applicationMs = sinceLaunchMs();
    QCoreApplication::instance()->installEventFilter(new PaintProbe(qApp));
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(installProbe)
