#pragma once
#include <QString>
#include <QUrl>

namespace vr {

// The maker's web page, offered from the toolbars and from the questions about missing
// companion programs.
inline QUrl makerWebPage() {
    return QUrl(QStringLiteral("https://www.vorelle.example/"));
}

// The carrier's parcel-tracking page, named under the tracking number in the text export.
inline QString parcelTrackingPage() {
    return QStringLiteral("https://www.parcel-post.example/tsuiseki/parcel/index.html");
}

} // namespace vr
