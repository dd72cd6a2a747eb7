// The HTML page of a report sheet: one table per band of the listing (page
// head, information rows, column headers, data, totals), the band of a row
// told by the fill colour of its first cell against the list palette. The
// sheet viewer's HTML save and the command files' "export HTML" write
// through it. Cell texts are escaped; the page is written in Windows-1250,
// declares it, and carries a letter outside that code page as a character
// reference.
#pragma once

#include <QString>

class TF1Book6;

// Writes the current sheet of the workbook into the file, overwriting it;
// a file that cannot be written raises EBorvikaIOException.
void WriteSheetHtml(const TF1Book6& book, const QString& fileName);
// The page as WriteSheetHtml writes it, before its code page.
QString SheetHtmlText(const TF1Book6& book);
