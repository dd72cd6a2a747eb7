// Rows kept as data for KOVA's store (the demo's projects, areas, events
// and rights), one "column = value" line each:
//
//   # a comment
//   table PROJECTS
//   record
//   ID = 1
//   Name = Bemutató projekt
//   Created = today-30
//
// Values follow the column's type: integers and floats as numbers, texts as
// they stand, time stamps as "today", "today+N", "today-N" (days, at 8
// o'clock), "nodate" or "yyyy-MM-dd hh:mm", text blobs as their text. A
// column not named is null. A table with IDs of its own takes them from its
// counter; a record naming its ID must get that one, so a seed goes into an
// empty store in ID order. Everything is written in one transaction.
#pragma once

#include <QString>

namespace kova::data {

class TKovaDM;

// Raises EKovaException naming the file and line of a line it cannot take,
// and rolls back everything the file wrote.
void LoadKovaSeed(TKovaDM& dm, const QString& seedFile);

// The demo's KOVA rows, kova/kova.seed of the demo's seed folder, into the
// store of the installation at rootDir, made for them; a seed folder
// without the file adds nothing.
void SeedDemoStore(const QString& rootDir, const QString& seedFolder);

}  // namespace kova::data
