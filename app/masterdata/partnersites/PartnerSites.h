// The sites of a partner (TELEPH, lines 1..255 of the partner's code): read
// in line order, added as the next line, changed, and deleted with the lines
// after it renumbered, each write in one transaction so that no gap and no
// half-renumbered partner is ever stored.
#pragma once

#include "schema/records/TELEPH.h"

#include <vector>

class TTopFile;

namespace sites {

inline constexpr int kMaxSites = 255;

// The partner's sites in line order.
std::vector<schema::TELEPH_Record> ListPartnerSites(TTopFile& sites, const char (&partner)[6]);

// Adds the site as the partner's next line (kod and telepsor are set here);
// a 256th site is refused with a message. False (shown) when nothing was
// stored.
bool AddPartnerSite(TTopFile& sites, const char (&partner)[6], schema::TELEPH_Record site);

// Writes the site over its stored line.
bool UpdatePartnerSite(TTopFile& sites, const schema::TELEPH_Record& site);

// Deletes the line and moves the lines after it up by one, their data as
// they were.
bool DeletePartnerSite(TTopFile& sites, const char (&partner)[6], int line);

} // namespace sites
