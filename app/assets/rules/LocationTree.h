// The location tree ALHELY: up to three levels, each record naming its
// parent and grandparent, so that its first 27 bytes are the location path
// an asset stores.
#pragma once

#include "schema/records/ALHELY.h"

#include <QByteArray>
#include <QString>

#include <vector>

class TTopFile;

namespace assets {

constexpr int kLocationLevels = 3;

// Every location in key-0 order: each parent before its children.
std::vector<schema::ALHELY_Record> ReadLocations(TTopFile* locations);
// The first 27 bytes of a record.
QByteArray LocationPath(const schema::ALHELY_Record& location);

// A new location below the parent path (empty for the top level), named as
// its code; false (nothing written) when the engine refuses it.
bool InsertLocation(TTopFile* locations, const QByteArray& parentPath, const QString& code,
                    schema::ALHELY_Record& inserted);
// The stored name of the location; false when it is gone.
bool RenameLocation(TTopFile* locations, const QByteArray& path, const QString& name,
                    schema::ALHELY_Record& renamed);
// The locations by path, all or none: one transaction. The status text of
// a refusal, empty on success.
QString DeleteLocations(TTopFile* locations, const std::vector<QByteArray>& paths);
bool ReadLocation(TTopFile* locations, const QByteArray& path, schema::ALHELY_Record& location);

} // namespace assets
