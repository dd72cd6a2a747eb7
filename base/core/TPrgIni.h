// Program settings: the folders, business year, user and service flag of the
// running program. Start-up fills the one process-wide object before anything
// reads a parameter file and refills it at every company or year change.
// Every folder text ends with "/" (the data folder is empty before a company
// is chosen).
#pragma once

#include <QString>

class TPrgIni {
public:
    QString RootDir;     // installation root
    QString ProgramDir;  // the "Program" folder
    QString DataDir;     // the current company's folder; empty before login
    QString YearText;    // two-digit business year, e.g. "07"
    int UserNumber = 0;  // 0 while nobody is logged in
    bool ServiceMode = false;  // running without windows: boxes go to the event log

    // Four-digit business year: century * 100 + the two-digit year.
    int Year() const;
    // "19" for a two-digit year above 79, else "20".
    QString CenturyText() const;
};

// The one program-settings object of the process.
TPrgIni& PrgIni();
