/*
 * Both lookups take the nearest ONKLTG record at or below the key and divide its value by its
 * quantity, setting period to 0 first so that a miss can be told from a period of zero cost.
 */
#include "app/costs/OnlineUnitCost.h"

#include "base/records/TTopFile.h"
#include "engine/btrcall.h"
#include "schema/records/ONKLTG.h"

#include <cstring>

namespace costs {
namespace {

constexpr uint8_t kNumberKey = 0;  // ONKLTG: azon
constexpr uint8_t kPeriodKey = 1;  // ONKLTG: cikk, kezdet

} // namespace

double OnlineUnitCost(TTopFile* onkltg, const char (&article)[8], TDateTime date, std::int32_t& period)
{
    period = 0;
    uint8_t key[255] = {};
    std::memcpy(key, article, 8);
    std::memcpy(key + 8, &date, sizeof date);
    schema::ONKLTG_Record found{};
    // The nearest lower key may belong to the preceding article.
    if (!onkltg->btrv(engine::op::kGetLessOrEqual, &found, kPeriodKey, key) || std::memcmp(found.cikk, article, 8) != 0)
        return 0;
    period = found.azon;
    return found.menny > 0 ? found.ertek / found.menny : 0;
}

double OnlineUnitCostById(TTopFile* onkltg, std::int32_t id, std::int32_t& period)
{
    period = 0;
    uint8_t key[255] = {};
    std::memcpy(key, &id, sizeof id);
    schema::ONKLTG_Record found{};
    if (!onkltg->btrv(engine::op::kGetLessOrEqual, &found, kNumberKey, key))
        return 0;
    period = found.azon;
    // A negative quantity divides here too: -300 over -2 gives 150.
    return found.menny != 0 ? found.ertek / found.menny : 0;
}

} // namespace costs
