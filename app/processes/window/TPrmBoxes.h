// The box records the process manager window writes itself: a new box, a
// box saved after a change, a box moved in the tree. Each write runs in its
// own transaction; a refused one raises ETranException and leaves PROFEJ as
// it was.
#pragma once

#include "schema/records/PROFEJ.h"

#include <QString>

#include <cstdint>

class TTopFile;

namespace processes {

// The kind of a new main project: stored as a project (kind 0) at the top.
constexpr uint8_t kMainProjectKind = 255;
// The name of a main project made by "Főproject" or for an empty tree.
QString MainProjectName();

// A new box of the kind (0, 1, 2, or kMainProjectKind) named name (cut to 80
// characters) under parent (nullptr for a main project), which it takes its
// rights from; a new main project in the registry books gives every user the
// right to see it. The new id is taken in the transaction that inserts the
// box. Returns the stored record.
schema::PROFEJ_Record AddBox(TTopFile* profej, uint8_t kind, const QString& name,
                             const schema::PROFEJ_Record* parent, bool registryBooks);
// Writes the box: updated when it is stored (key 1), else inserted.
void SaveBox(TTopFile* profej, const schema::PROFEJ_Record& box);
// Makes the box a child of newParent (0: a top-level box) and saves it;
// false when the box is not stored.
bool MoveBox(TTopFile* profej, int32_t box, int32_t newParent);

} // namespace processes
