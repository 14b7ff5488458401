#pragma once
#include "core/link/remote_key.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <chrono>

class QFileSystemWatcher;
class QSocketNotifier;

namespace vr::bus {

class PeerConnection;

// The receiving end of the remote-key bus for one window caption. Records are handled one at a
// time in the order they arrived, each inside the event loop as a key press would be, and every
// record is answered once its handling is over. A record that arrives while an earlier one is
// still being handled (a question it asked is open) waits its turn.
class RemoteKeyListener : public QObject {
    Q_OBJECT
public:
    explicit RemoteKeyListener(std::chrono::milliseconds silenceDeadline = defaultSilenceDeadline,
                               QObject* parent = nullptr);
    ~RemoteKeyListener() override;

    static constexpr std::chrono::milliseconds defaultSilenceDeadline{3000};

    // Starts listening for the caption. A socket left by an editor that crashed is replaced; a
    // live one of another window with the same caption is taken over, and taken back by this
    // listener once the socket that took it over is gone. False when there is no private socket
    // folder or the socket cannot be made: the window then simply hears nothing.
    bool listen(const QString& caption);
    // Stops listening and drops the open connections. The socket file goes only when it is still
    // this listener's own: one taken over by a newer window stays.
    void stop();
    QString socketPath() const { return path_; }
    // The last listen took the caption over from a window that was still listening.
    bool tookOverLiveWindow() const { return tookOverLiveWindow_; }

Q_SIGNALS:
    // A key record: its text, as the sender wrote it ("120_1").
    void keyArrived(const QString& text);
    void activationRequested();

private:
    struct Pending {
        QPointer<PeerConnection> peer;
        link::Record record;
    };

    bool bindSocket(const QString& folder, const QString& caption, const QString& path);
    void takeBackIfFree();
    void acceptConnections();
    void readFrom(PeerConnection* peer);
    void drop(PeerConnection* peer);
    void handlePending();

    std::chrono::milliseconds silenceDeadline_;
    int listenFd_ = -1;
    QString path_;
    QString caption_;
    QString folder_;
    bool tookOverLiveWindow_ = false;
    QFileSystemWatcher* watcher_ = nullptr;
    unsigned long long device_ = 0, inode_ = 0;
    QSocketNotifier* notifier_ = nullptr;
    QList<PeerConnection*> peers_;
    QList<Pending> pending_;
    bool handling_ = false;
};

} // namespace vr::bus
