// Where the running program finds its installation: the start INI beside the
// executable, the machine's stored root folder (with its list of offered
// roots), the root-folder prompt and the command-line switches "/P:", "/S:",
// "/D:" and "/U:". LocateFolders fills the program settings (PrgIni) from
// them; only its first call decides the root and program folders.
#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class TRootDirList;

// What start-up reads of its surroundings; the program sets it from its own
// executable and command line, tests set it as they need.
struct TStartupEnvironment {
    QString ExecutablePath;
    QStringList Arguments;     // without the program's own name
    QDate Today;               // invalid: the system date
    // The machine's values of the program (HKLM "RootDir" and its numbered
    // list) before a root is known; empty: "registry.json" beside the
    // executable.
    QString MachineStoreFile;
};
TStartupEnvironment& StartupEnvironment();
QString StartupMachineStoreFile();

// The folder switches of a command line. Each argument is one unit, so a
// value keeps its blanks and its letter case; the switch letters compare
// without regard to case.
struct TStartSwitches {
    std::optional<QString> ProgramDir;  // "/P:"
    std::optional<QString> YearText;    // "/S:", already checked
    std::optional<QString> DataDir;     // "/D:"
    std::optional<int> UserNumber;      // "/U:"
};
// EBorvikaException for a "/S:" year that is no year.
TStartSwitches ParseStartSwitches(const QStringList& arguments);

// The two-digit year of a "/S:" value: its first two characters ("7" stays
// "7"); a four-digit year 1980..2079 gives its last two digits. Anything
// else raises EBorvikaException.
QString YearOfSwitch(const QString& value);

// The company that "/c:" in the first argument preselects; empty without one.
QString CompanySwitch(const QStringList& arguments);

// Applies the start INI ("<executable>.ini", section START) when it exists
// and the root folder is not an existing folder; true when it gave a program
// folder. Its year ("sysdat") follows the rules of the "/S:" year.
bool ReadStartIni();

// The root-folder prompt: false without asking when the stored root exists
// and no other roots are offered, or when "/p:" is on the command line.
// True when a folder was confirmed; it is then in root, ending in "/".
bool AskRootDir(QString& root);

// Shows the prompt over the offered roots; true when one was confirmed (the
// list has stored it). The default asks through the standard folder choice.
using TRootDirPrompt = std::function<bool(TRootDirList& list, QString& folder)>;
void SetRootDirPrompt(TRootDirPrompt prompt);

// The owner name of the record files (RecordOwnerName): the machine's value
// "OwnerName", DefaultRecordOwnerName when it names none. LocateFolders reads it.
void ReadRecordOwnerName();

void LocateFolders();

// A folder text with one trailing "/" ("" stays "").
QString WithTrailingSlash(const QString& folder);
// The parent of a folder, ending in "/".
QString ParentFolder(const QString& folder);
