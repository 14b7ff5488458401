#pragma once
#include <QUrl>

namespace vr {

// The maker's web page, offered from the toolbars and from the questions about missing
// companion programs.
inline QUrl makerWebPage() {
    return QUrl(QStringLiteral("https://www.vorelle.example/"));
}

} // namespace vr
