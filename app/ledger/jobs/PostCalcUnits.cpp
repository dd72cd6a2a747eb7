/*
 * Inserts and rewrites unit records, reporting engine errors here and giving the caller just the
 * outcome. A rewrite needs the position and the bytes of the record as the caller last read them.
 */
#include "app/ledger/jobs/PostCalcUnits.h"

#include "app/frames/masterdataform/LedgerFields.h"
#include "base/records/RecordTransaction.h"
#include "base/records/TTopFile.h"
#include "engine/btrcall.h"

#include <cstring>

namespace ledger::jobs {

namespace op = engine::op;

// Blanks go over the whole record first, then the numeric fields are set to zero; the other order
// would overwrite the zeros.
void InitUnit(TUnit& unit)
{
    std::memset(&unit, ' ', sizeof unit);
    unit.kiad = 0;
    unit.agkltg = 0;
    std::memset(unit.res71, 0, sizeof unit.res71);
}

TUnitSave InsertUnit(TTopFile& units, const TUnit& unit, int32_t& position)
{
    TUnit record = unit;
    uint8_t key[engine::kMaxKeyLength] = {};
    units.DataLen = sizeof record;
    if (!units.btrv(op::kInsert, &record, 0, key)) {
        Failed(units);
        return TUnitSave::Failed;
    }
    units.GetPosition(position);
    return TUnitSave::Saved;
}

TUnitSave RewriteUnit(TTopFile& units, int32_t position, const TUnit& comparison, const TUnit& unit,
                      TUnit& stored)
{
    TRecordTransaction transaction(true);
    if (!transaction.Started()) {
        Failed(units);
        return TUnitSave::Failed;
    }
    uint8_t key[engine::kMaxKeyLength] = {};
    units.DataLen = sizeof stored;
    if (!units.GetDirect(position, &stored, 0, key)) {
        Failed(units);
        return TUnitSave::Failed;
    }
    // Compares all bytes, the reserve included, so comparison must be the record as it was read,
    // not one rebuilt from its fields.
    if (std::memcmp(&stored, &comparison, sizeof stored) != 0) {
        Refuse(QStringLiteral("rsModified=Másik felhasználó által módosítva lett"));
        return TUnitSave::Modified;
    }
    TUnit record = unit;
    units.DataLen = sizeof record;
    // The update replaces the record that GetDirect made current, so no other read on units may
    // come between.
    if (!units.btrv(op::kUpdate, &record, 0, key)) {
        Failed(units);
        return TUnitSave::Failed;
    }
    if (!transaction.Commit()) {
        Failed(units);
        return TUnitSave::Failed;
    }
    return TUnitSave::Saved;
}

} // namespace ledger::jobs
