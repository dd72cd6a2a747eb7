// The menu a new installation starts with: a few groups and the functions
// the program offers so far, with their help texts.
#pragma once

#include <QString>

// Fills the empty MENUW.DAT of the program folder; a menu file that holds
// records is left alone (false). Raises EBorvikaException when the file
// cannot be opened or written.
bool WriteDefaultMenuFile(const QString& programDir);
