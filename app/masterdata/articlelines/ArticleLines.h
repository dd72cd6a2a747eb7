// The supplier lines (SZALIT) and customer lines (VEVOKX) of an article: one
// line per partner, exactly one of them the main line (fo 0). A line and
// the demotion of the former main line are written in one transaction.
#pragma once

#include "schema/records/SZALIT.h"
#include "schema/records/VEVOKX.h"

#include <QString>

#include <cstdint>
#include <vector>

class TTopFile;

namespace articlelines {

inline const char (&PartnerOf(const schema::SZALIT_Record& line))[6] { return line.szallito; }
inline const char (&PartnerOf(const schema::VEVOKX_Record& line))[6] { return line.vevo; }

// The lines of the article, the main line first.
template <class TLine>
std::vector<TLine> LinesOf(TTopFile& lines, const char (&article)[8]);

// The article's line of the partner (key 4) and its position.
template <class TLine>
bool ReadLine(TTopFile& lines, const char (&article)[8], const char (&partner)[6], TLine& line, int32_t& position);

// In one transaction: the first line of an article becomes its main line,
// a line saved as main demotes the former one; then line is inserted
// (startImage null) or, when the line stored at position still equals
// startImage, updated ("Másik felhasználó által módosítva lett" otherwise,
// the stored line into line). A line of a partner the article has already
// gives "Már létezik". False, nothing written, when it failed (shown).
template <class TLine>
bool SaveLine(TTopFile& lines, TLine& line, const TLine* startImage, int32_t position);

// Deletes the article's line of the partner; the main line is refused
// (mainRefusal), a missing one gives "Nem található".
template <class TLine>
bool DeleteLine(TTopFile& lines, const char (&article)[8], const char (&partner)[6], const QString& mainRefusal);

// Another supplier line with the bar code (key 6): its "szkod - bar code",
// else empty. A blank or all-zero bar code is never taken; in modify mode
// a found line with the line's own szkod does not count.
QString SupplierBarCodeTaken(TTopFile& lines, const schema::SZALIT_Record& line, bool isNew);

} // namespace articlelines
