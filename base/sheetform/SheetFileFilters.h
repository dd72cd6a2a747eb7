// The eight file filters of the sheet save dialogs, by filter index from 1:
// the stored code of each (kept as the plans and settings hold it) and the
// file type of the sheet that writes it. Codes 12 and 5 write the sheet's
// own workbook, 11 and 4 xlsx, 10 and 9 HTML (values of the used area).
#pragma once

#include <QString>
#include <QStringList>

namespace sheetfilters {

constexpr int kFilterCount = 8;

// The save dialog's filter in the "name|pattern|..." form.
QString SaveFilter();
// The same entries for a file dialog: "FileWorkbook 6 (*.vts)"...
QStringList DialogFilters();
// The stored code of the filter index; 0 outside 1..8.
int StoredCode(int filterIndex);
// The sheet file type of the filter index; 0 outside 1..8.
int SheetFileType(int filterIndex);
// The open dialog's filters: every workbook file, then each kind.
QStringList OpenDialogFilters();
// The name typed with the extension of the filter index.
QString FileNameFor(const QString& typed, int filterIndex);

} // namespace sheetfilters
