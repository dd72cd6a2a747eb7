// The price plans: the sheet saved to a file and read back. The entries of
// the save dialog by the writers the sheet has (its own workbook, xlsx, tab
// text, HTML); the older workbook formats are not offered.
#pragma once

#include <QString>

namespace planfiles {

// The save dialog's filter in the "name|pattern|..." form, entries from 1.
QString SaveFilter();
// The number of entries.
int EntryCount();
// The sheet's file type of the entry; 0 outside the entries.
int FileTypeOf(int entry);
// The file name with the extension of the entry, whatever the user typed.
QString PlanFileName(const QString& typed, int entry);
// The open dialog's filter.
QString OpenFilter();

} // namespace planfiles
