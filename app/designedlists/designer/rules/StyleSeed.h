// Styles written down as text, for a new installation's catalogue: "record"
// starts a style (a copy of Normal), then "field = value" lines: name, format
// (kind 0-4), font, size, bold, italic, underline (-1 yes), color, pattern,
// forecolor, backcolor, horizontal, vertical, wordwrap.
#pragma once

#include <QString>

namespace designedlists {

class TBookStyles;

// Adds the styles of the file under the next ids; EBorvikaException names
// the line of an unknown field or a value that is no number.
void ReadStyleSeed(const QString& path, TBookStyles& styles);

} // namespace designedlists
