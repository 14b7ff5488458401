#pragma once
#include <QObject>

namespace vr {

// Turns SIGTERM, SIGHUP and SIGINT into a signal raised inside the event loop, so that a logout
// or a kill closes the window the normal way and the waybill on screen is stored.
class TerminationSignals : public QObject {
    Q_OBJECT
public:
    explicit TerminationSignals(QObject* parent = nullptr);
    ~TerminationSignals() override;

Q_SIGNALS:
    void terminationRequested();
};

} // namespace vr
