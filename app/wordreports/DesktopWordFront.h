// The program's front of the word-processor documents: the filled copy
// opens in the desktop's editor, the "Dokumentum" dialog waits for the
// user, and printing converts the saved copy to PDF with the word
// processor ("soffice --headless") and prints its pages on the program's
// printer. The word processor and pdftoppm are taken from the system's
// program folders or the setting that names them (SystemProgram), never
// through PATH. Without the word processor only saving is possible, and a
// message says so.
#pragma once

// Installs the front for every report the program makes.
void InstallWordReportFront();
