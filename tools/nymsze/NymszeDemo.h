// What the mask editor adds to the demo installation: the field names of
// the seed's "Mask.ini" beside the demo company's invoice mask, a picture
// under page 1 of its form, and the program linked into "Program".
#pragma once

#include <QString>

namespace nymsze {

// root: the demo installation (ending with "/"); seedFolder: the demo seed
// (its "nymsze" folder); program: the editor's executable. False with the
// reason when a step failed.
bool MakeNymszeDemo(const QString& root, const QString& seedFolder, const QString& program, QString& error);

// The demo's background picture: a sheet with the invoice's frame lines.
extern const char* const kDemoBackground;

} // namespace nymsze
