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
// o'clock), "now", "now+Nm", "now-Nm" (minutes from the loading minute),
// "nodate" or "yyyy-MM-dd hh:mm", text blobs as their text, other blobs as
// "hex:" and their bytes in hexadecimal. A
// column not named is null. A table with IDs of its own takes them from its
// counter; a record naming its ID must get that one, so a seed goes into an
// empty store in ID order. An ID written "@name" takes the counter's next ID
// and names it; "@name" in another integer column (of this seed or a later
// one of the same load) stands for that ID. Each file is written in one
// transaction.
#pragma once

#include <QString>

#include <map>

namespace kova::data {

class TKovaDM;

// Raises EKovaException naming the file and line of a line it cannot take,
// and rolls back everything the file wrote.
void LoadKovaSeed(TKovaDM& dm, const QString& seedFile);
// The same, with the "@name" IDs of the earlier seeds of one load.
using TKovaSeedLabels = std::map<QString, int>;
void LoadKovaSeed(TKovaDM& dm, const QString& seedFile, TKovaSeedLabels& labels);

// The demo's KOVA rows, kova/kova.seed of the demo's seed folder and then
// the folder's other .seed files in name order, into the store of the
// installation at rootDir, made for them, with the folder's kovaTemp.ini,
// kova.ini and .area files copied beside the program; a seed folder without
// kova.seed adds nothing.
void SeedDemoStore(const QString& rootDir, const QString& seedFolder);

}  // namespace kova::data
