/*
 * Keeps a partner's sites under a key of six code bytes and one line byte, with the lines numbered
 * from 1. Adding and deleting start from a listing read inside their own transaction and derive
 * the line numbers from it. Every write returns false at the first failed step, so Commit is
 * reached only when all steps before it succeeded.
 */
#include "app/masterdata/partnersites/PartnerSites.h"

#include "app/frames/masterdataform/LedgerFields.h"
#include "base/core/Exceptions.h"
#include "base/records/RecordTransaction.h"
#include "base/records/TTopFile.h"
#include "engine/btrcall.h"

#include <cstring>

namespace op = engine::op;

namespace sites {

namespace {

using TKey = uint8_t[engine::kMaxKeyLength];

void SiteKey(TKey& key, const char (&partner)[6], uint8_t line)
{
    // Clearing the whole buffer leaves zeros behind the seven bytes set here.
    std::memset(key, 0, sizeof key);
    std::memcpy(key, partner, 6);
    key[6] = line;
}

// Turns an exception from the commit into a refusal with its message, so callers see a plain
// false.
bool Commit(TRecordTransaction& transaction)
{
    try {
        return transaction.Commit();
    } catch (const Exception& error) {
        return ledger::Refuse(error.Message());
    }
}

} // namespace

std::vector<schema::TELEPH_Record> ListPartnerSites(TTopFile& sites, const char (&partner)[6])
{
    std::vector<schema::TELEPH_Record> list;
    TKey key;
    SiteKey(key, partner, 0);
    schema::TELEPH_Record site{};
    for (uint16_t step = op::kGetGreaterOrEqual; QuietOp(sites, step, &site, sizeof site, 0, key);
         step = op::kGetNext) {
        // After the partner's last site the next record has another code, which ends the walk.
        if (std::memcmp(site.kod, partner, 6) != 0)
            break;
        list.push_back(site);
    }
    return list;
}

bool AddPartnerSite(TTopFile& sites, const char (&partner)[6], schema::TELEPH_Record site)
{
    TRecordTransaction transaction(true);
    if (!transaction.Started())
        return ledger::Failed(sites);
    const std::vector<schema::TELEPH_Record> stored = ListPartnerSites(sites, partner);
    if (stored.size() >= size_t(kMaxSites))
        return ledger::Refuse(QStringLiteral("rsTelephTele=A partnernek nem lehet 255-nél több telephelye"));
    std::memcpy(site.kod, partner, 6);
    // The last site listed has the highest line: after 1, 2 and 3 the new one is 4.
    site.telepsor = uint8_t(stored.empty() ? 1 : stored.back().telepsor + 1);
    TKey key = {};
    if (!QuietOp(sites, op::kInsert, &site, sizeof site, 0, key))
        return ledger::Failed(sites);
    return Commit(transaction);
}

bool UpdatePartnerSite(TTopFile& sites, const schema::TELEPH_Record& site)
{
    TRecordTransaction transaction(true);
    if (!transaction.Started())
        return ledger::Failed(sites);
    TKey key;
    SiteKey(key, site.kod, site.telepsor);
    schema::TELEPH_Record stored{};
    // The update replaces the record this read positions on; the content read is not used.
    if (!QuietOp(sites, op::kGetEqual, &stored, sizeof stored, 0, key))
        return ledger::Failed(sites);
    schema::TELEPH_Record changed = site;
    if (!QuietOp(sites, op::kUpdate, &changed, sizeof changed, 0, key))
        return ledger::Failed(sites);
    return Commit(transaction);
}

bool DeletePartnerSite(TTopFile& sites, const char (&partner)[6], int line)
{
    TRecordTransaction transaction(true);
    if (!transaction.Started())
        return ledger::Failed(sites);
    std::vector<schema::TELEPH_Record> stored = ListPartnerSites(sites, partner);
    std::vector<schema::TELEPH_Record> kept;
    // All lines are deleted before any is written back, so a renumbered site never meets an old
    // key. Deleting 2 of 1, 2, 3, 4 keeps 1, 3, 4, which return as 1, 2, 3.
    for (const schema::TELEPH_Record& site : stored) {
        TKey key;
        SiteKey(key, partner, site.telepsor);
        schema::TELEPH_Record gone{};
        if (!QuietOp(sites, op::kGetEqual, &gone, sizeof gone, 0, key)
            || !QuietOp(sites, op::kDelete, &gone, sizeof gone, 0, key))
            return ledger::Failed(sites);
        if (site.telepsor != line)
            kept.push_back(site);
    }
    for (size_t i = 0; i < kept.size(); ++i) {
        kept[i].telepsor = uint8_t(i + 1);
        TKey key = {};
        if (!QuietOp(sites, op::kInsert, &kept[i], sizeof kept[i], 0, key))
            return ledger::Failed(sites);
    }
    return Commit(transaction);
}

} // namespace sites
