// Fills the redirect table of the record files from the lines of the
// "[Adatállományok]" section of the program parameters: each line is the full
// path of a record file that lives in another folder than its opener names.
#pragma once

#include <QStringList>

// Empties the redirect table and refills it from the lines; "??" in a file
// name stands for the two-digit business year.
void LoadFileRedirects(const QStringList& sectionLines);
