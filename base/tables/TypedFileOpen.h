// What the typed record files share: opening through their own Open, and the
// set of operations after which a read substitutes values.
#pragma once

#include <QString>

#include <cstdint>

class TTopFile;

// Opens fileName in path like TTopFile's opening constructor does, but from a
// descendant's constructor, so that the descendant's Open runs.
void OpenTypedFile(TTopFile& file, const QString& path, const QString& fileName, int openMode);

// Reads that fill the caller's record buffer: the plain and filtered gets and
// steps, the direct get and the get-by-key operations.
bool IsReadOperation(uint16_t op);

// The two digits of a per-year file name ("BIZFEJ07.BDT" gives "07"); the
// business year of the program settings when the name carries none.
QString YearDigitsOf(const QString& fileName);
