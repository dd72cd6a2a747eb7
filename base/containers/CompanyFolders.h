// The company folders under a root folder, and the two file names of the
// record-search windows.
#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

// One record of the user-permission file as the folder list reads it: the
// record's leading word and its 8-character company name.
struct TCompanyRight {
    quint16 LeadingWord = 0;
    QString CompanyName;
};

// The folders the user may not open: the company names of the user's
// permission records, read in key order from the user's first record while
// their leading word is 0.
QSet<QString> FoldersWithoutRights(const QList<TCompanyRight>& userRecords);

// Folder names (upper case) that hold the own-company record; mode 1 and 12
// also need the field definitions, mode 6 the "JELTIM" file; alsoOldConfig
// accepts the old configuration file in a second pass. Folders named in
// excluded are left out (the logged-in user's folders without rights).
QStringList ListCompanyFolders(const QString& rootFolder, int mode, const QSet<QString>& excluded,
                               bool alsoOldConfig = false);
