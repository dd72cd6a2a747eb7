// Makes the folders and files of an installation and of a company in it:
// the program folder with the data dictionary, the language file and the
// shared lists, the Null folder of empty templates, and a company folder
// with its own-company record, its parameter files and the business year's
// record files. The demo installation and the new-company function use it.
#pragma once

#include <QString>

struct TNewCompany {
    QString RootDir;          // ends in "/"
    QString DictionaryFile;   // the generated UGYV.BFL
    QString TemplatesFolder;  // the generated Null folder
    QString CompanyFolder;    // folder name below the root, "DEMO"
    QString CompanyName;
    QString YearText;         // two digits
    // The year gets the weekday calendar when it has none; the first start
    // lets the user mark the days in the calendar editor instead.
    bool DefaultCalendar = true;
};

// True for a table (file name without year digits, "WINPAR.DAT") that the
// companies of an installation share in the program folder.
bool IsSharedTable(const QString& fileName);
// The root with "Program" and "Null"; existing files are kept. Raises
// EBorvikaException naming what could not be made.
void MakeInstallation(const TNewCompany& request);
// The business year's work calendar in the program folder, with the
// weekdays as working days, unless the year has one.
void WriteYearCalendar(const TNewCompany& request);
// The company folder below the root; an existing company is left alone
// (false). Raises EBorvikaException naming what could not be made.
bool MakeCompany(const TNewCompany& request);
// True for a template file name whose table has one file per business
// year ("BIZFEJ.BDT", in any case); false for a name the schema lacks.
bool IsYearTable(const QString& fileName);
// The new company's files from the Null folder of an existing company
// folder (the new-company window "Új cég létrehozása"): every template but
// "MOZNLO.BDT", "SZANLO.BDT" (the name exactly) and "SYSTEM.CFG" (any case)
// and the shared tables, named upper case with the year digits before ".BDT"
// of a per-year table; a file the folder holds is never replaced. Then the
// own-company record and the parameter files. The names copied.
QStringList InstallCompanyFiles(const TNewCompany& request);
