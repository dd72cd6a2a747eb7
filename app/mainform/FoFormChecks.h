// The main window's checks of the installation at its start, and its rule
// for the business-year field.
#pragma once

#include <QString>

constexpr qint64 MinimumFreeMegabytes = 10;

// Raises EBorvikaException naming the machine value "RootDir" when the
// program has no root folder.
void CheckRootFolder(const QString& rootDir);

// Raises EBorvikaException when the volume of the folder has less than
// MinimumFreeMegabytes free.
void CheckFreeSpace(const QString& folder);
QString LowSpaceMessage(const QString& volume, qint64 freeMegabytes);

// The four-digit year of the year field's value, by the rule of the "/S:"
// switch: two digits in the 2000s below 80, else in the 1900s (7 gives
// 2007, 85 gives 1985); a four-digit year 1980..2079 as it stands. Any
// other value raises EBorvikaException ("Érvénytelen üzleti év").
int FieldYear(int value);
