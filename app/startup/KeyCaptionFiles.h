// The key captions of the record lists, made from the data dictionary: the
// order box reads index.fil (per table one 37-byte record per key number:
// six characters of the table name, the key's caption in 30 characters, one
// byte not read), the search window reads mezo.fil (per table a line with its
// name, then per key a "#nn" line and one caption line per segment). A key's
// caption is its segments' field captions joined by " + "; a field without a
// caption shows its name.
#pragma once

#include <QString>

// Writes both files into the program folder (ending in "/") unless it has
// them already; a file that cannot be written raises EBorvikaException.
void WriteKeyCaptionFiles(const QString& programDir);
