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

// The category of a resolved line: company files below the data folder,
// general files below the program folder, other data elsewhere.
enum class TBackupCategory { Company, General, Other };
TBackupCategory BackupLineCategory(const QString& resolvedLine);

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

// Brings back from the package the files of the chosen categories of
// MENTPARA.DAT. The package is taken apart in a private folder; each record
// file is imported into a staging folder and checked, and only when every
// file is ready and the backup's checks hold again are the live files moved
// aside and the staged ones in; a failure on the way puts all back. Nothing
// is replaced when the package is damaged or names no chosen file ("A mentés
// nem tartalmaz visszamenthető állományt"). The zip's log is shown when the
// package cannot be taken apart or showLog asks. True when the files were
// replaced.
bool RestoreDataFromZip(TXZip& zip, const QString& packageName, bool companyFiles, bool generalFiles,
                        bool otherFiles, bool showLog);

// A package spread over removable media: piece n of NAME.ZIP is NAME.ZIP.00n
// (three digits). Copies the package onto the medium in pieces, each as
// large as the medium's free space is then; nextDisk is called before each
// further piece (false: stopped). False when the medium has no room, a piece
// cannot be written or the copy was stopped.
bool CopyPackageInPieces(const QString& package, const QString& mediumFolder,
                         const std::function<qint64()>& freeSpace, const std::function<bool()>& nextDisk);
// Joins the pieces on the medium into the package, asking askDisk(n) before
// piece n after the first (false: stopped), until the joined bytes end as a
// zip file ends. False when a piece is missing or the join was stopped; the
// package is then not written.
bool JoinPackagePieces(const QString& mediumFolder, const QString& package, const std::function<bool(int)>& askDisk);
QString PackagePieceName(const QString& folder, const QString& package, int piece);

// The support service's FTP account as the backup windows hand it to the
// transfer window: its fields filled in, sending or fetching the one file.
struct TSupportTransfer {
    QString Host, User, Password, RemoteFolder, LocalFolder, FileName, RemotePrefix;
    bool Send = true;
};
// The FTP transfer window installs, while it exists, how it runs such a
// transfer modally (true when it ended with the done flag); nullptr removes it.
void SetSupportTransfer(std::function<bool(const TSupportTransfer&)> transfer);
// The account of the settings (user "AutoFtp", folder "users/autoftp/", the
// file prefixed by the installation number and "_") when a server is set and
// a transfer window is installed.
bool SupportTransferAvailable();
TSupportTransfer SupportAccount(const QString& localFolder, const QString& fileName, bool send);
// Runs it; false when none is available, the password does not open or the
// transfer did not end with the done flag.
bool RunSupportTransfer(const TSupportTransfer& transfer);

} // namespace vouchers
