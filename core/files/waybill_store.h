#pragma once
#include "core/files/settings_layout.h"
#include "core/files/settings_reader.h"

#include <QString>
#include <QStringList>

namespace vr {

class WaybillModel;

// A typed name made fit to be a saved waybill's file name: every half-width " \ / : * ? < > |
// and every full-width ＂ ￥ ／ ： ＊ ？ ＜ ＞ ｜ is removed, wherever it stands.
QString cleanWaybillName(const QString& typed);

// Whether a cleaned name can be a file in the data folder.
enum class NameCheck {
    Usable,
    Empty,   // nothing to open, save or delete
    DotName, // "." or "..": the data folder itself or the folder above it, never a waybill
    TooLong, // more than 255 bytes in UTF-8, longer than a file name can be
    HasNul,  // the file system would end the name at the NUL and use another file
};
NameCheck checkWaybillName(const QString& name);

// The address book's program file in the program folder.
QString addressBookProgram(const QString& programFolder);

// Saved waybills are offered only where the address book has been installed and started once:
// its program file lies in the program folder and it has made the shared folder Add_Data in the
// root folder (which ends with the separator). The editors never make Add_Data themselves.
bool savedWaybillsOffered(const QString& rootFolder, const QString& programFolder);

// The saved waybills of one editor kind: one file per waybill in the data folder, named as the
// user named it with no extension added, in the settings file's layout. A folder beside a saved
// waybill named after it with ".files" added is its companion folder; the editors never make
// one, but empty it when the waybill is deleted.
//
// Every operation takes a cleaned name and touches nothing when the name is not usable.
class WaybillStore {
public:
    explicit WaybillStore(QString dataFolder) : folder_(std::move(dataFolder)) {}

    const QString& folder() const { return folder_; }

    // Makes the data folder when it is missing: one level, so Add_Data must already be there.
    // False when it is not there afterwards.
    bool ensureFolder() const;

    // Every file in the data folder, dot files included, in name order; folders (companion
    // folders among them) are not waybills, nor the temporary files of a write that was killed.
    QStringList names() const;

    // The data folder, the separator and the name.
    QString pathFor(const QString& name) const;

    // A file (not a folder) of that name lies in the data folder.
    bool holds(const QString& name) const;

    // Restores the whole saved waybill and the settings stored with it. Missing when no file of
    // that name exists (a folder of that name is no waybill either); Unreadable when the name is
    // not usable or the file cannot be opened. Nothing changes unless the result is Read.
    SettingsReadResult open(WaybillModel& model, const QString& name, const SettingsLayout& layout,
                            bool optionOffExists) const;

    // Writes the waybill and the settings in force under that name, replacing a waybill of the
    // same name whole. False when the name is not usable or the file could not be written; an
    // older file of that name is then as it was.
    [[nodiscard]] bool save(const WaybillModel& model, const QString& name,
                            const SettingsLayout& layout) const;

    // Deletes the saved waybill and every regular file directly inside its companion folder; the
    // companion folder itself stays. A saved name or a companion folder that is a symbolic link
    // loses the link alone, never what it points to. A step that fails is skipped and the next
    // one runs.
    void remove(const QString& name) const;

private:
    QString folder_;
};

} // namespace vr
