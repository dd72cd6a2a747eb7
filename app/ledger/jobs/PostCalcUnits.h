// The post-calculation units of the company (UTKALK, one file for all
// years): which movement code carries the material cost of an article or
// article group for a use movement code, a job-number pattern and a site.
// A change is written only when the stored record is still the one the
// change began from.
#pragma once

#include "schema/records/UTKALK.h"

#include <cstdint>

class TTopFile;

namespace ledger::jobs {

using TUnit = schema::UTKALK_Record;

// Blanks, the two movement codes 0 and the reserve zero.
void InitUnit(TUnit& unit);

enum class TUnitSave { Saved, Modified, Failed };

// Inserts the unit; position becomes its physical position.
TUnitSave InsertUnit(TTopFile& units, const TUnit& unit, int32_t& position);
// Inside one transaction: the record at position is read again and, when
// all its bytes equal comparison, replaced by unit. Modified gives the
// stored record in stored, the file untouched ("rsModified" was shown).
TUnitSave RewriteUnit(TTopFile& units, int32_t position, const TUnit& comparison, const TUnit& unit,
                      TUnit& stored);

} // namespace ledger::jobs
