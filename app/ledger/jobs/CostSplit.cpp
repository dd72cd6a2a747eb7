#include "app/ledger/jobs/CostSplit.h"

#include "app/frames/masterdataform/LedgerFields.h"
#include "app/ledger/LedgerSides.h"
#include "base/core/TPrfStdFields.h"
#include "base/helpers/VoucherTexts.h"
#include "base/records/TTopFile.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/BIZTET.h"
#include "schema/records/CTORZS.h"
#include "schema/records/MUSZAM.h"
#include "schema/records/UGYFEL.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <set>

namespace ledger::jobs {
namespace {

namespace op = engine::op;

constexpr int kJobLength = 12;
constexpr int kArticleLength = 8;
constexpr int kPartnerLength = 6;
constexpr int kLastVoucherType = 14;

int AccountPosition(const std::vector<QByteArray>& accounts, const char* account)
{
    const QByteArray code(account, kAccountLength);
    const auto found = std::lower_bound(accounts.begin(), accounts.end(), code);
    return found != accounts.end() && *found == code ? int(found - accounts.begin()) : -1;
}

// Whether a master record's code or one of its group codes is the filter
// code; each record is read once per run.
class TGroupFilter {
public:
    TGroupFilter(TTopFile* file, QByteArray code, int codeLength) : file_(file), code_(std::move(code)), length_(codeLength)
    {
        code_ = code_.leftJustified(length_, ' ', true);
    }
    bool Empty() const { return code_.trimmed().isEmpty(); }
    template <class Record, class Groups>
    bool Takes(const char* itemCode, Groups groups)
    {
        const QByteArray code(itemCode, length_);
        if (code == code_)
            return true;
        const auto cached = known_.find(code);
        if (cached != known_.end())
            return cached->second;
        Record record{};
        uint8_t key[255] = {};
        std::memcpy(key, code.constData(), size_t(length_));
        bool takes = false;
        if (QuietOp(*file_, op::kGetEqual, &record, sizeof record, 0, key))
            for (const char* group : groups(record))
                takes = takes || QByteArray(group, length_) == code_;
        known_.emplace(code, takes);
        return takes;
    }

private:
    TTopFile* file_;
    QByteArray code_;
    int length_;
    std::map<QByteArray, bool> known_;
};

} // namespace

int CostSplitEntry(const std::vector<QByteArray>& entries, const QByteArray& job)
{
    if (job.trimmed().isEmpty())
        return -1;
    for (size_t i = 0; i < entries.size(); ++i) {
        QByteArray masked = job.leftJustified(kJobLength, ' ', true);
        for (int c = 0; c < kJobLength; ++c)
            if (entries[i][c] == '*')
                masked[c] = '*';
        if (masked == entries[i])
            return int(i);
    }
    return -1;
}

std::vector<QByteArray> CostSplitEntries(const QStringList& listItems, const QStringList& jobNumbers)
{
    std::set<QByteArray> entries;
    const auto add = [&entries](const QString& text) {
        if (entries.size() < size_t(kCostSplitEntries))
            entries.insert(TPrfStdFields::ToDbText(text.left(kJobLength)).leftJustified(kJobLength, ' ', true));
    };
    for (const QString& item : listItems) {
        if (!item.contains(u'?')) {
            add(item);
            continue;
        }
        for (const QString& job : jobNumbers) {
            const QString entry = MuszamByMask(item.left(kJobLength), job);
            if (!entry.isEmpty())
                add(entry);
        }
    }
    return {entries.begin(), entries.end()};
}

QStringList CostSplitJobNumbers(TTopMan& man, bool fromItems)
{
    QStringList jobs;
    uint8_t key[255] = {};
    if (!fromItems) {
        schema::MUSZAM_Record job{};
        for (bool more = QuietOp(*man.Muszam(), op::kGetFirst, &job, sizeof job, 0, key); more;
             more = QuietOp(*man.Muszam(), op::kGetNext, &job, sizeof job, 0, key))
            jobs << TPrfStdFields::FromDbText(QByteArrayView(job.kod, kJobLength)).trimmed();
        return jobs;
    }
    // Key 8 is the job number and the posting date: the date bytes set to
    // 255 jump past every item of a job number.
    constexpr int kByJob = 8;
    schema::BIZTET_Record row{};
    for (bool more = QuietOp(*man.Biztet(), op::kGetFirst, &row, sizeof row, kByJob, key); more;
         more = QuietOp(*man.Biztet(), op::kGetGreaterOrEqual, &row, sizeof row, kByJob, key)) {
        const QString job = TPrfStdFields::FromDbText(QByteArrayView(row.muszam, kJobLength)).trimmed();
        if (!job.isEmpty())
            jobs << job;
        std::memset(key, 0, sizeof key);
        std::memcpy(key, row.muszam, kJobLength);
        std::memset(key + kJobLength, 0xFF, 3);
    }
    return jobs;
}

std::optional<TCostSplitResult> RunCostSplit(TTopMan& man, const TCostSplitPlan& plan,
                                             const std::function<bool()>& stopped)
{
    TCostSplitResult result;
    result.cells.assign(plan.entries.size(), std::vector<double>(plan.accounts.size(), 0.0));
    TGroupFilter articles(man.Ctorzs(), plan.article, kArticleLength);
    TGroupFilter partners(man.Ugyfel(), plan.partner, kPartnerLength);
    TTopFile& items = *man.Biztet();
    schema::BIZTET_Record row{};
    uint8_t key[255] = {};
    for (bool more = QuietOp(items, op::kGetFirst, &row, sizeof row, 0, key); more && row.btip <= kLastVoucherType;
         more = QuietOp(items, op::kGetNext, &row, sizeof row, 0, key)) {
        if (stopped && stopped())
            return std::nullopt;
        const PackedDate posted = PostingDate(row);
        if (row.stat == 0 || CompareDates(posted, plan.from) < 0 || CompareDates(posted, plan.to) > 0)
            continue;
        if (!articles.Empty()
            && !articles.Takes<schema::CTORZS_Record>(row.ckod, [](const schema::CTORZS_Record& r) {
                   return std::vector<const char*>{r.csop1, r.csop2, r.csop3};
               }))
            continue;
        if (!partners.Empty()
            && !partners.Takes<schema::UGYFEL_Record>(row.ugyf, [](const schema::UGYFEL_Record& r) {
                   return std::vector<const char*>{r.gy1, r.gy2};
               }))
            continue;
        const int entry = CostSplitEntry(plan.entries, QByteArray(row.muszam, kJobLength));
        const int debit = AccountPosition(plan.accounts, row.fk1);
        const int credit = AccountPosition(plan.accounts, row.fk2);
        if (entry < 0 || (debit < 0 && credit < 0))
            continue;
        if (debit >= 0)
            result.cells[size_t(entry)][size_t(debit)] += row.ertek;
        if (credit >= 0)
            result.cells[size_t(entry)][size_t(credit)] -= row.ertek;
        result.items.push_back({entry, BizIdShortText(&row, u'b') + QStringLiteral(" (%1)").arg(row.sor), row.ertek,
                                debit, credit, QByteArray(row.ugyf, kPartnerLength),
                                QByteArray(row.ckod, kArticleLength)});
    }
    return result;
}

} // namespace ledger::jobs
