#pragma once
#include <QString>
#include <QStringList>
#include <QUrl>

namespace vr {

// Opening pages and documents with the desktop's handlers, and starting programs. Programs are
// always started with an argument list: no shell ever parses what the user typed.
class Shell {
public:
    virtual ~Shell() = default;
    virtual bool openUrl(const QUrl& url) = 0;
    // The program is named by its absolute path and runs in its own folder; the caller does not
    // wait for it.
    virtual bool startProgram(const QString& program, const QStringList& arguments) = 0;
};

class DesktopShell final : public Shell {
public:
    bool openUrl(const QUrl& url) override;
    bool startProgram(const QString& program, const QStringList& arguments) override;
};

} // namespace vr
