#pragma once
// A real file system that runs full: a small tmpfs mounted on a fresh folder for one test, and
// unmounted again when the test ends. Mounting needs root (as the tests run in CI); where it is
// not allowed, mounted() is false and why() says so, for the test to skip with.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <cerrno>
#include <cstring>

#include <sys/mount.h>

namespace vr::test {

class SmallDisk {
public:
    explicit SmallDisk(int size_kb = 1024) {
        const QByteArray path = QFile::encodeName(dir_.path());
        const QByteArray options = "size=" + QByteArray::number(size_kb) + "k,mode=0700";
        if (::mount("tmpfs", path.constData(), "tmpfs", MS_NOSUID | MS_NODEV,
                    options.constData()) == 0) {
            mounted_ = true;
        } else {
            why_ = QStringLiteral("cannot mount a small tmpfs here (%1); run the tests as root")
                       .arg(QString::fromLocal8Bit(std::strerror(errno)));
        }
    }
    ~SmallDisk() {
        if (mounted_) {
            ::umount2(QFile::encodeName(dir_.path()).constData(), MNT_DETACH);
        }
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool mounted() const { return mounted_; }
    const QString& why() const { return why_; }
    QString path() const { return dir_.path(); }
    QString filePath(const QString& name) const { return QDir(dir_.path()).filePath(name); }

    // Fills the disk with a file of its own until a write fails, then gives back free_kb, so
    // that a write of more than that fails with "no space left".
    bool fillLeaving(int free_kb) {
        QFile filler(filePath(QStringLiteral(".filler")));
        if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
            return false;
        }
        const QByteArray block(4096, '\0');
        while (filler.write(block) == block.size()) {
        }
        const qint64 full = filler.size();
        filler.close();
        return full > free_kb * 1024 && filler.resize(full - qint64(free_kb) * 1024);
    }

private:
    QTemporaryDir dir_;
    bool mounted_ = false;
    QString why_;
};

} // namespace vr::test
