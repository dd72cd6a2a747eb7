// The short texts the style dialog shows for each formatting aspect.
#pragma once

#include "app/designedlists/designer/rules/BookFormat.h"

#include <QString>

namespace designedlists {

QString NumberFormatDescription(int kind);
// "Arial 10,Félkövér,Dőlt"
QString FontDescription(const TFontBlock& font);
// The edges with a line, "Bal,Jobb,Fent,Lent"; empty without any.
QString BorderDescription(const TBorderBlock& border);
QString PatternDescription(int pattern);
// "Vízsz:Általános Függ:Alulra"
QString AlignmentDescription(const TAlignBlock& align);

} // namespace designedlists
