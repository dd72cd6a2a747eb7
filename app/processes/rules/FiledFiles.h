// The processed mark of the files of a box's source folder: a file filed
// as an item's attachment is marked, so that the folder shows what is left
// to file. The mark is the extended attribute user.ugyvitel.processed; the
// name, the contents and the mode of the file stay. On a file system without
// extended attributes the marked names are listed in the folder's
// ".ugyvitel-processed" file.
#pragma once

#include <QString>

namespace processes {

// Sets or clears the mark; false when neither the attribute nor the list
// could be written.
bool SetProcessedMark(const QString& path, bool processed);
bool HasProcessedMark(const QString& path);

// An item's attachment changed from oldName to newName (either may be
// empty): the new name's file in the source folder is marked, the old
// one's unmarked; names equal but for blanks and letter case change
// nothing. Each file is found in the folder whatever the case of its name;
// a missing file or an empty folder is passed over.
void MarkFiledFile(const QString& sourceFolder, const QString& oldName, const QString& newName);

} // namespace processes
