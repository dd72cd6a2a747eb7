// The units are read by key 1 (code, kind) and matched here, so that no
// typed job number ever becomes part of a filter text.
#include "app/vouchers/ArticleJobCodes.h"

#include "app/vouchers/RecordOps.h"
#include "base/helpers/VoucherTexts.h"
#include "schema/records/CTORZS.h"
#include "schema/records/UTKALK.h"

#include <cstring>

namespace vouchers {
namespace {

constexpr uint8_t kCodeKey = 1;

// The first unit of exactly (code, kind) that passes the site and job
// test decides: its result code, 0 when it has none.
uint16_t Try(TTopFile* utkalk, const char* code, uint16_t kind, char node, const QString& pattern)
{
    uint8_t key[255] = {};
    std::memcpy(key, code, 8);
    std::memcpy(key + 8, &kind, sizeof kind);
    schema::UTKALK_Record unit{};
    for (bool more = utkalk->btrv(ops::op::kGetGreaterOrEqual, &unit, kCodeKey, key);
         more && std::memcmp(unit.cikk, code, 8) == 0 && unit.kiad == kind;
         more = utkalk->btrv(ops::op::kGetNext, &unit, kCodeKey, key))
        if (unit.node == node && (pattern.isEmpty() || MuszamMatches(pattern, FromCp1250(QByteArrayView(unit.mszam, sizeof unit.mszam)))))
            return unit.agkltg;
    return 0;
}

uint16_t Search(TTopFile* utkalk, const schema::CTORZS_Record& article, uint16_t kind, char node,
                const QString& pattern)
{
    static const char kGeneral[8] = {' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};
    for (const char* code : {article.ckod, article.csop1, article.csop2, article.csop3, kGeneral})
        for (const uint16_t k : {kind, uint16_t(0)})
            if (const uint16_t found = Try(utkalk, code, k, node, pattern); found != 0)
                return found;
    return 0;
}

} // namespace

uint16_t FindArticleMuszam(const QByteArray& node, const QByteArray& pattern, const schema::CTORZS_Record& article,
                           TTopFile* utkalk, uint16_t kind)
{
    const char site = node.isEmpty() ? ' ' : node.at(0);
    const QString job = FromCp1250(pattern).trimmed();
    if (const uint16_t found = Search(utkalk, article, kind, site, job); found != 0 || job.isEmpty())
        return found;
    return Search(utkalk, article, kind, site, QString());
}

} // namespace vouchers
