#pragma once
#include "started_programs.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QTemporaryDir>

#include <optional>

namespace vr::launcher::testing {

// A program folder of its own ("Parcel") with a home, an application-data folder, a folder
// outside the program folder and a folder where stand-ins leave their records, all in one
// temporary folder.
class Sandbox {
public:
    Sandbox();

    QString root() const { return root_; }
    QString programFolder() const { return root() + QStringLiteral("/Parcel"); }
    QString outsideFolder() const { return root() + QStringLiteral("/outside"); }
    QString homeFolder() const { return root() + QStringLiteral("/home"); }
    QString configFolder() const { return root() + QStringLiteral("/config"); }
    QString perUserFolder() const { return configFolder() + QStringLiteral("/Parcel"); }
    QString programListFile() const { return perUserFolder() + QStringLiteral("/newoldcp.sys"); }
    QString recordsFolder() const { return root() + QStringLiteral("/records"); }

    // A stand-in under the given name in the program folder (or in the given folder).
    void addStandIn(const QString& name) const;
    void addStandInAt(const QString& path) const;
    // The built launcher, copied into the program folder so that it takes that as its own.
    QString addLauncher() const;

    void writeProgramList(const QByteArray& bytes) const;
    std::optional<QByteArray> programListBytes() const;

    // What the stand-ins recorded, ordered by program; call waitForStartedPrograms() first.
    QList<StartRecord> startRecords() const;

private:
    QTemporaryDir dir_;
    QString root_; // without symbolic links, as a started program sees its working folder
};

} // namespace vr::launcher::testing
