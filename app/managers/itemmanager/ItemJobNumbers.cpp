/*
 * Turns an article's voucher items into signed totals per job-number group, in two stages.
 * CollectJobNumberSums reads the table and adds up by job number and account pair; GroupJobNumbers
 * then works on those sums alone, applying mask and account without touching a table.
 * JobNumberRows runs both and adds the names.
 */
#include "app/managers/itemmanager/ItemJobNumbers.h"

#include "app/costs/CostRecords.h"
#include "base/core/TPrfStdFields.h"
#include "base/helpers/VoucherTexts.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/BIZTET.h"

#include <cstring>

namespace itemmanager {
namespace {

namespace op = engine::op;

constexpr uint8_t kJobArticleItemKey = 7;  // BIZTET: ckod, tdatum
constexpr int kJobArticleCodeLength = 8;

QString JobDbText(const char* field, int width)
{
    return TPrfStdFields::FromDbText(QByteArrayView(field, width));
}

// The sign of a sum under the account.
int AccountSign(const TJobNumberSum& sum, const QString& account)
{
    // Accounts match by their beginning and the first one wins: for "38", a sum with accounts 381
    // and 384 counts +1, not 0.
    if (account.isEmpty() || sum.Account1.startsWith(account))
        return 1;
    return sum.Account2.startsWith(account) ? -1 : 0;
}

} // namespace

QString FullJobMask(const QString& typed)
{
    // "AB?" becomes "AB?" and nine "*"; anything past 12 characters is cut off.
    return typed.left(JobNumberLength).leftJustified(JobNumberLength, u'*');
}

TJobNumberSums CollectJobNumberSums(TTopMan& man, const QByteArray& article)
{
    const QByteArray code = costs::records::FixedCode(article, kJobArticleCodeLength);
    TJobNumberSums sums;
    TTopFile* items = man.Biztet();
    uint8_t key[255] = {};
    std::memcpy(key, code.constData(), kJobArticleCodeLength);
    schema::BIZTET_Record row{};
    items->DataLen = sizeof row;
    // The key orders items by article and then date, so an article's rows lie together and the
    // loop may end at the first other code.
    for (bool found = items->btrv(op::kGetGreaterOrEqual, &row, kJobArticleItemKey, key);
         found && items->Status == 0 && std::memcmp(row.ckod, code.constData(), kJobArticleCodeLength) == 0;
         found = items->btrv(op::kGetNext, &row, kJobArticleItemKey, key)) {
        // Btrieve returns the length read in the same field, so the full buffer size is set again
        // before the next read.
        items->DataLen = sizeof row;
        if (QByteArrayView(row.muszam, JobNumberLength).trimmed().isEmpty())
            continue;
        // The map key is 12 + 8 + 8 stored bytes, so rows meet only when job number and both
        // accounts agree byte for byte.
        QByteArray sumKey(row.muszam, JobNumberLength);
        sumKey.append(row.fk1, JobAccountLength).append(row.fk2, JobAccountLength);
        auto [entry, added] = sums.try_emplace(sumKey);
        TJobNumberSum& sum = entry->second;
        if (added) {
            sum.JobNumber = JobDbText(row.muszam, JobNumberLength);
            sum.Account1 = JobDbText(row.fk1, JobAccountLength);
            sum.Account2 = JobDbText(row.fk2, JobAccountLength);
        }
        if (row.stat != 0) {
            sum.Quantity += row.menny;
            sum.Value += row.ertek;
        }
    }
    return sums;
}

std::vector<TJobGroup> GroupJobNumbers(const TJobNumberSums& sums, const QString& fullMask, const QString& account)
{
    std::map<QString, TJobGroup> groups;
    for (const auto& [key, sum] : sums) {
        // An empty group means the job number does not fit the mask; it is dropped like a sum with
        // sign 0.
        const QString group = MuszamByMask(fullMask, sum.JobNumber);
        const int sign = AccountSign(sum, account);
        if (group.isEmpty() || sign == 0)
            continue;
        TJobGroup& total = groups[group];
        total.Key = group;
        // Opposite signs can cancel: 10 pieces under the first account and 10 under the second
        // leave 0, and the group disappears below if its value is 0 as well.
        total.Quantity += sign * sum.Quantity;
        total.Value += sign * sum.Value;
    }
    std::vector<TJobGroup> kept;
    for (const auto& [key, group] : groups)
        if (group.Quantity != 0 || group.Value != 0)
            kept.push_back(group);
    return kept;
}

std::vector<TJobGroupRow> JobNumberRows(TTopMan& man, const QByteArray& article, const QString& typedMask,
                                        const QString& typedAccount)
{
    // A field holding only blanks becomes empty, which AccountSign counts as +1 for every sum.
    const QString account = typedAccount.trimmed().left(JobAccountLength);
    std::vector<TJobGroupRow> rows;
    for (const TJobGroup& group : GroupJobNumbers(CollectJobNumberSums(man, article), FullJobMask(typedMask), account))
        rows.push_back({group, man.MuszamName(group.Key)});
    return rows;
}

} // namespace itemmanager
