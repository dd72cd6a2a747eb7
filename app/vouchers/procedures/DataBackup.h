// The data backup: the company's data saved as one zip package. Which files
// belong to it is the text file MENTPARA.DAT of the program folder, one
// file specification a line ("ADAT\" the data folder, "PROGRAM\" the
// program folder, "[EV]" the two-digit business year). Record files enter
// the package only as the engine's exports, all taken at one moment (so
// that a voucher is in it with all its rows or not at all); other files as
// they are. Entries carry the files' own paths.
#pragma once

#include <QString>

#include <functional>

class TXZip;

namespace vouchers {

// A MENTPARA.DAT line upper-cased, with its placeholders and separators
// resolved.
QString ResolveBackupLine(const QString& line, const QString& dataDir, const QString& programDir,
                          const QString& yearText);

// The package of the data folder in the target folder: target + the data
// folder's name + ".ZIP".
QString BackupPackageName(const QString& targetFolder, const QString& dataDir);

// Adds the resolved lines of MENTPARA.DAT that lie in the data folder, in the
// program folder or name both, as asked, to the zip's files to process; with
// stripDrive a leading drive ("C:\") goes. False, with "Nyitás hiba" and the
// file shown, when the list cannot be read.
bool AddBackupFilesFromList(TXZip& zip, bool dataFiles, bool programFiles, bool bothFiles, bool stripDrive);

// The manager window installs, while it exists, how many windows its tree
// lists beside the main window (the tree rebuilt first); nullptr removes it.
// Without it no window counts as open.
void SetListedWindowsCount(std::function<int()> count);

// True when a backup may start: fewer than three windows in the manager
// ("rsNyitottAblak") and nobody else logged in ("rsUsersExist"); each that
// fails is shown.
bool BackupPreconditions();

// Writes the package into the target folder; the zip's log is shown when the
// zip failed or showLog asks. True when the package was written.
bool BackupDataToZip(TXZip& zip, const QString& targetFolder, bool showLog, bool stripDrive);

} // namespace vouchers
