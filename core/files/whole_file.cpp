#include "core/files/whole_file.h"

#include <QSaveFile>

namespace vr {

bool writeWholeFile(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // The bytes sit in the file's buffer until a flush. QSaveFile::commit flushes on its own but
    // does not notice when that flush fails (a full disk) and would rename the cut-off file over
    // the old one; a failed flush here cancels the write instead.
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

} // namespace vr
