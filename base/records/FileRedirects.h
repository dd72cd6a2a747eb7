// The redirect table of the record files: a company may keep some of its
// record files in another folder. The list is the section "[Adatállományok]"
// of the company's PARAM parameter file, one full path a line, "??" standing
// for the two-digit business year. The main window loads it after a company
// and year are chosen.
#pragma once

#include <QStringList>

// Empties the redirect table and refills it from the PARAM file chosen for
// the data folder, year and user; a missing file or section leaves it empty.
void LoadTopFileMap();

// Empties the redirect table and refills it from the lines of the section.
void FillTopFileMap(const QStringList& sectionLines);
