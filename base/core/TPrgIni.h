// Program settings: the folders, business year, user and switches of the
// running program. Start-up fills the one process-wide object before anything
// reads a parameter file and refills it at every company or year change.
// Every folder text ends with "/" (the data folder is empty before a company
// is chosen).
#pragma once

#include <QString>

class TPrgIni {
public:
    QString RootDir;     // installation root; company folders are its subfolders
    QString ProgramDir;  // the "Program" folder
    QString DataDir;     // the current company's folder; empty before login
    QString YearText;    // two-digit business year, e.g. "07"
    int UserNumber = 0;  // 0 while nobody is logged in
    bool ServiceMode = false;  // running without windows: boxes go to the event log

    // Switches of the voucher save: numbering takes the series' next number,
    // the site letter goes into the header, a duplicate key names the record.
    bool AutoNumbering = false;
    bool StampSiteCode = false;
    bool ReportDuplicates = false;

    // Four-digit business year: century * 100 + the two-digit year.
    int Year() const;
    // The two-digit year as a number; 0 when the year text is no number.
    int YearShort() const;
    // "19" for a two-digit year above 79, else "20".
    QString CenturyText() const;
    // The data folder's last component in upper case ("CEG01").
    QString CompanyFolderName() const;
};

// The one program-settings object of the process.
TPrgIni& PrgIni();
