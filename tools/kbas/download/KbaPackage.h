// The help package put in place of the open database: the standalone
// exports of its record files and the folder "Kbafiles" with the attached
// files, in one zip. Everything is unpacked and checked in a staging folder
// first; the record files then take the database's files' places in one
// step of its store, so the database is the old one or the new one whole.
// A package is only data: nothing of it runs, and nothing is written
// outside the staging folder and the database's own files and Kbafiles.
#pragma once

#include <QString>

#include "engine/RecordFiles.h"

#include <functional>
#include <vector>

namespace kbas {

// The address when the machine value "DownloadURL" is missing or empty.
inline constexpr char kDefaultDownloadAddress[] = "http://www.borvika.example/download/help.zip";
// What a package may bring: its bytes as downloaded, the bytes its entries
// say they unpack to, and its entries.
inline constexpr qint64 kPackageByteLimit = 256LL * 1024 * 1024;
inline constexpr qint64 kUnpackedByteLimit = 1024LL * 1024 * 1024;
inline constexpr qint64 kPackageEntryLimit = 20000;

// The machine value "DownloadURL" of the program's key, else the default.
QString DownloadAddress();

struct TInstallResult {
    enum TOutcome { Installed, Unsound, InUse };
    TOutcome Outcome = Unsound;
    // Unsound: what was wrong, for "Sikertelen kicsomagolás (%s)".
    QString Reason;
    // Whether the database's record files were replaced.
    bool Replaced = false;
};

// A package unpacked into the staging folder and its record files imported
// beside the database's under names of their own, each checked: all of it
// done while the database is open and in use, none of it seen there.
struct TStagedPackage {
    TInstallResult Staged;  // Unsound, or Installed when ready to place
    QString DataDir;
    QString AttachedFiles;  // the staged "Kbafiles"; empty without one
    std::vector<engine::RecordFileSwap> Swaps;
};

// Unpacks the package into the staging folder (emptied first) and stages
// its record files; an unsound package leaves nothing beside the files.
// progress(done, total) follows the unpacking.
TStagedPackage StagePackage(const QString& package, const QString& staging, const QString& dataDir,
                            const std::function<void(int, int)>& progress = {});
// The staged record files in place of the database's in one step, then the
// attached files copied, each whole. The caller has closed its handles of
// the database's files; a refusal leaves them and drops the staged ones.
TInstallResult PlacePackage(const TStagedPackage& staged);
// The staged record files removed, when the package is not to be placed.
void DropStaged(const TStagedPackage& staged);
// Both, for a database nobody of this process holds.
TInstallResult InstallPackage(const QString& package, const QString& staging, const QString& dataDir);

} // namespace kbas
