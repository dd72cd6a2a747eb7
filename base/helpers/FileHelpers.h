// Helpers of temporary files, the PDF file dialog and the program's own files, the
// yes/no prompt, the standard update and insert errors and the per-thread
// scratch list.
#pragma once

#include <QString>
#include <QStringList>

// The temporary folder, ending with "/".
QString GetTempFolder();
// A new empty file, temporary folder + prefix + six characters, that only
// this user may open; its name. EBorvikaIOException when none can be made.
QString MakeTempFileName(const QString& prefix);
// The print dialogs' last printer entry: Qt's PDF writer into a file.
QString PdfPrinterName();
// The PDF file a print writes, asked in "Nyomtatás állományba" with the
// proposed name chosen; empty when cancelled.
QString AskPdfFileName(const QString& proposed);
// True with the data folder when it holds the file (letter case of the name
// not regarded); otherwise the program folder and whether it holds the file.
bool LocateDataOrProgramFile(const QString& fileName, QString& folder);

// A confirmation with Yes and No; true for Yes.
bool AskYesNo(const QString& text);

[[noreturn]] void RaiseUpdateError();
[[noreturn]] void RaiseInsertError();

// A list for short-lived use, one per thread, emptied first when asked;
// freed when its thread ends.
QStringList& SharedStrings(bool clear);
