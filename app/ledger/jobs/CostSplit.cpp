/*
 * Spreads the value of voucher items over a table whose rows are job-number entries and whose
 * columns are ledger accounts. CostSplitEntries makes the rows from typed items and masks, using
 * job numbers that CostSplitJobNumbers or CostSplitFilterJobNumbers can supply, and
 * CostSplitEntriesWithItems tells which rows have items in a period. RunCostSplit then reads the
 * items once in key order, filters them, finds row and columns, and adds or subtracts the value.
 * Codes are compared as blank-padded bytes of fixed length, so a code must be padded before it is
 * used as a key or compared.
 */
#include "app/ledger/jobs/CostSplit.h"

#include "app/ledger/LedgerSides.h"
#include "app/records/partners/PartnerRecord.h"
#include "base/core/TPrfStdFields.h"
#include "base/helpers/VoucherTexts.h"
#include "base/records/TTopFile.h"
#include "base/tables/TTopMan.h"
#include "base/tables/TTopMirrored.h"
#include "engine/btrcall.h"
#include "schema/records/BIZFEJ.h"
#include "schema/records/BIZTET.h"
#include "schema/records/CTORZS.h"
#include "schema/records/MUSZAM.h"
#include "schema/records/UGYFEL.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <map>
#include <set>

namespace ledger::jobs {
namespace {

namespace op = engine::op;

constexpr int kJobLength = 12;
constexpr int kArticleLength = 8;
constexpr int kPartnerLength = 6;
// Bounds two loops: AddJobsOfPartner tries the types 0 to 14, and RunCostSplit ends at the first
// item of a higher type.
constexpr int kLastVoucherType = 14;

// A binary search, so the accounts must be sorted by bytes and each be kAccountLength long.
// Returns the column, or -1 when the account is not in the table.
int AccountPosition(const std::vector<QByteArray>& accounts, const char* account)
{
    const QByteArray code = QByteArray::fromRawData(account, kAccountLength);
    const auto found = std::lower_bound(accounts.begin(), accounts.end(), code);
    return found != accounts.end() && *found == code ? int(found - accounts.begin()) : -1;
}

// Whether a master record's code or one of its group codes is the filter
// code; each record is read once per run.
class TGroupFilter {
public:
    TGroupFilter(TTopFile* file, QByteArray code, int codeLength) : file_(file), code_(std::move(code)), length_(codeLength)
    {
        // Padded or cut to the field's length, because Takes compares it with raw record fields. A
        // blank filter is reported by Empty(), which the caller asks before Takes.
        code_ = code_.leftJustified(length_, ' ', true);
        empty_ = code_.trimmed().isEmpty();
    }
    bool Empty() const { return empty_; }
    template <class Record, class Groups>
    bool Takes(const char* itemCode, Groups groups)
    {
        // Three steps, cheapest first: the item's own code, the answer remembered for it, then the
        // master record. A code without a master record is remembered as false, so it is not
        // looked up again either.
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
    bool empty_ = true;
    std::map<QByteArray, bool> known_;
};

// The collectors of a partner and the groups of an article, each record
// read once per run.
class TItemMasters {
public:
    explicit TItemMasters(TTopMan& man) : man_(man) {}
    void Fill(TCostSplitItem& item)
    {
        // The references stay valid while further codes are added, since a std::map does not move
        // its elements.
        const auto& partner = Partner(item.partner);
        item.collectors[0] = partner[0];
        item.collectors[1] = partner[1];
        const auto& article = Article(item.article);
        for (int i = 0; i < 3; ++i)
            item.groups[i] = article[size_t(i)];
    }

private:
    const std::array<QByteArray, 2>& Partner(const QByteArray& code)
    {
        // The empty entry goes in before the read, and only a newly added code is read. A blank or
        // missing partner thus keeps two empty collectors and costs no further read.
        auto [found, added] = partners_.try_emplace(code);
        schema::UGYFEL_Record record{};
        uint8_t key[255] = {};
        PutCode(reinterpret_cast<char*>(key), kPartnerLength, code);
        if (added && !code.trimmed().isEmpty()
            && QuietOp(*man_.Ugyfel(), op::kGetEqual, &record, sizeof record, 0, key))
            found->second = {QByteArray(record.gy1, kPartnerLength), QByteArray(record.gy2, kPartnerLength)};
        return found->second;
    }
    const std::array<QByteArray, 3>& Article(const QByteArray& code)
    {
        // Works as Partner does, with three group codes instead of two.
        auto [found, added] = articles_.try_emplace(code);
        schema::CTORZS_Record record{};
        uint8_t key[255] = {};
        PutCode(reinterpret_cast<char*>(key), kArticleLength, code);
        if (added && !code.trimmed().isEmpty()
            && QuietOp(*man_.Ctorzs(), op::kGetEqual, &record, sizeof record, 0, key))
            found->second = {QByteArray(record.csop1, kArticleLength), QByteArray(record.csop2, kArticleLength),
                             QByteArray(record.csop3, kArticleLength)};
        return found->second;
    }

    TTopMan& man_;
    std::map<QByteArray, std::array<QByteArray, 2>> partners_;
    std::map<QByteArray, std::array<QByteArray, 3>> articles_;
};

// Both ends belong to the period: an item posted on from or on to counts.
bool InPeriod(const schema::BIZTET_Record& row, PackedDate from, PackedDate to)
{
    const PackedDate posted = PostingDate(row);
    return CompareDates(posted, from) >= 0 && CompareDates(posted, to) <= 0;
}

// The job numbers of the items from key (key 0: a voucher's; key 7: an
// article's) while same says the item still belongs.
void AddJobsOfItems(TTopFile& items, int keyNumber, uint8_t* key,
                    const std::function<bool(const schema::BIZTET_Record&)>& same, std::set<QString>& jobs)
{
    schema::BIZTET_Record row{};
    for (bool more = QuietOp(items, op::kGetGreaterOrEqual, &row, sizeof row, uint8_t(keyNumber), key);
         more && same(row); more = QuietOp(items, op::kGetNext, &row, sizeof row, uint8_t(keyNumber), key)) {
        const QString job = TPrfStdFields::FromDbText(QByteArrayView(row.muszam, kJobLength)).trimmed();
        if (!job.isEmpty())
            jobs.insert(job);
    }
}

void AddJobsOfPartner(TTopMan& man, const QByteArray& partner, std::set<QString>& jobs)
{
    constexpr int kByTypeAndPartner = 2;
    // The voucher type comes before the partner in this key, so a partner's headers are not in one
    // run; each type needs its own search.
    for (int type = 0; type <= kLastVoucherType; ++type) {
        schema::BIZFEJ_Record header{};
        uint8_t key[255] = {};
        key[0] = uint8_t(type);
        std::memcpy(key + 1, partner.constData(), kPartnerLength);
        // Blanks sort before printable characters, so the search starts at the front of this
        // partner's headers within the type.
        std::memset(key + 1 + kPartnerLength, ' ', 8);
        for (bool more = QuietOp(*man.Bizfej(), op::kGetGreaterOrEqual, &header, sizeof header, kByTypeAndPartner, key);
             more && header.btip == type && QByteArray(header.ugyf, kPartnerLength) == partner;
             more = QuietOp(*man.Bizfej(), op::kGetNext, &header, sizeof header, kByTypeAndPartner, key)) {
            uint8_t itemKey[255] = {};
            // Header and item both begin with the same 12 bytes identifying the voucher. They
            // serve as the start of the item key and, in the comparison below, as the end
            // condition; the zeros after them place the search before the first item. The inner
            // scan moves in Biztet only, so the outer one keeps its place in Bizfej.
            std::memcpy(itemKey, &header, 12);
            AddJobsOfItems(*man.Biztet(), 0, itemKey,
                           [&header](const schema::BIZTET_Record& row) {
                               return std::memcmp(&row, &header, 12) == 0;
                           },
                           jobs);
        }
    }
}

void AddJobsOfArticle(TTopMan& man, const QByteArray& article, std::set<QString>& jobs)
{
    constexpr int kByArticle = 7;
    uint8_t key[255] = {};
    // The article must already be padded to 8 bytes. The zeros behind it start the search at the
    // article's first item.
    std::memcpy(key, article.constData(), kArticleLength);
    AddJobsOfItems(*man.Biztet(), kByArticle, key,
                   [&article](const schema::BIZTET_Record& row) {
                       return QByteArray(row.ckod, kArticleLength) == article;
                   },
                   jobs);
}

// The codes of the records whose key-th field (key 4/5 of UGYFEL, 3-5 of
// CTORZS) holds code.
template <class Record>
std::vector<QByteArray> Members(TTopFile& file, int keyNumber, const QByteArray& code, int codeLength,
                                const char* (*field)(const Record&), const char* (*own)(const Record&))
{
    // The field passed in must be the one that keyNumber sorts by; otherwise the scan would end at
    // the first record with another value there. No match gives an empty list.
    std::vector<QByteArray> members;
    Record record{};
    uint8_t key[255] = {};
    std::memcpy(key, code.constData(), size_t(codeLength));
    for (bool more = QuietOp(file, op::kGetGreaterOrEqual, &record, sizeof record, uint8_t(keyNumber), key);
         more && QByteArray(field(record), codeLength) == code;
         more = QuietOp(file, op::kGetNext, &record, sizeof record, uint8_t(keyNumber), key))
        members.emplace_back(own(record), codeLength);
    return members;
}

} // namespace

// Returns the first entry that fits, where '*' accepts any character: entry "12*4" takes job
// "12A4". CostSplitEntries sorts by bytes and '*' comes before digits and letters, so with both
// "A*" and "A1" present, job "A1" goes to "A*". Each entry must hold at least kJobLength bytes.
int CostSplitEntry(const std::vector<QByteArray>& entries, const QByteArray& job)
{
    const QByteArray padded = job.size() == kJobLength ? job : job.leftJustified(kJobLength, ' ', true);
    // Blanks and zero bytes both mean no job number; without this test an entry of stars only
    // would take such items.
    if (std::all_of(padded.begin(), padded.end(), [](char c) { return c == ' ' || c == 0; }))
        return -1;
    for (size_t i = 0; i < entries.size(); ++i) {
        const char* entry = entries[i].constData();
        int c = 0;
        while (c < kJobLength && (entry[c] == '*' || entry[c] == padded[c]))
            ++c;
        if (c == kJobLength)
            return int(i);
    }
    return -1;
}

std::vector<QByteArray> CostSplitEntries(const QStringList& listItems, const QStringList& jobNumbers)
{
    // The set sorts the entries and drops repeats. Once it holds kCostSplitEntries of them, later
    // ones are ignored, so the order of the list items decides which get in.
    std::set<QByteArray> entries;
    const auto add = [&entries](const QString& text) {
        if (entries.size() < size_t(kCostSplitEntries))
            entries.insert(TPrfStdFields::ToDbText(text.left(kJobLength)).leftJustified(kJobLength, ' ', true));
    };
    for (const QString& item : listItems) {
        // An item with '?' is a mask, replaced by what MuszamByMask makes of each job number;
        // empty results are skipped. Other items, those with '*' included, go in as typed.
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
    // The master file gives each record's code in key order; the other branch gives only job
    // numbers that occur on items.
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
    // One read per job number instead of one per item: after an item of job "A1" the key becomes
    // "A1" padded to 12 bytes plus three 0xFF bytes, and the next search lands on the first item
    // of the following job.
    for (bool more = QuietOp(*man.Biztet(), op::kGetFirst, &row, sizeof row, kByJob, key); more;
         more = QuietOp(*man.Biztet(), op::kGetGreaterOrEqual, &row, sizeof row, kByJob, key)) {
        const QString job = TPrfStdFields::FromDbText(QByteArrayView(row.muszam, kJobLength)).trimmed();
        if (!job.isEmpty())
            jobs << job;
        // The key is rebuilt from the row just read, which also clears what the last search left
        // behind the job number.
        std::memset(key, 0, sizeof key);
        std::memcpy(key, row.muszam, kJobLength);
        std::memset(key + kJobLength, 0xFF, 3);
    }
    return jobs;
}

std::vector<bool> CostSplitEntriesWithItems(TTopMan& man, const std::vector<QByteArray>& entries, PackedDate from,
                                            PackedDate to)
{
    // Runs parallel to entries: element i answers for entries[i].
    std::vector<bool> withItems(entries.size(), false);
    schema::BIZTET_Record row{};
    uint8_t key[255] = {};
    for (bool more = QuietOp(*man.Biztet(), op::kGetFirst, &row, sizeof row, 0, key); more;
         more = QuietOp(*man.Biztet(), op::kGetNext, &row, sizeof row, 0, key)) {
        const QByteArray job(row.muszam, kJobLength);
        if (row.stat == 0 || job.trimmed().isEmpty() || !InPeriod(row, from, to))
            continue;
        const QString jobText = TPrfStdFields::FromDbText(job);
        for (size_t i = 0; i < entries.size(); ++i)
            if (!withItems[i] && MuszamMatches(TPrfStdFields::FromDbText(entries[i]), jobText))
                withItems[i] = true;
    }
    return withItems;
}

QStringList CostSplitFilterJobNumbers(TTopMan& man, const QByteArray& partner, const QByteArray& article)
{
    // Jobs of the partner and of the article are united, not intersected. A blank code, or one
    // without a master record, adds nothing.
    std::set<QString> jobs;
    const QByteArray partnerCode = partner.leftJustified(kPartnerLength, ' ', true);
    schema::UGYFEL_Record partnerRecord{};
    uint8_t key[255] = {};
    std::memcpy(key, partnerCode.constData(), kPartnerLength);
    if (!partnerCode.trimmed().isEmpty()
        && QuietOp(*man.Ugyfel(), op::kGetEqual, &partnerRecord, sizeof partnerRecord, 0, key)) {
        if (partnerRecord.kapcs & partner_kind::kCollector) {
            // A collector stands for its members, found through key 4 (gy1) and key 5 (gy2). A
            // member listed under both is scanned twice, which the set absorbs. The unary plus
            // turns the lambdas into plain function pointers; without it the two branches of the
            // choice would have different types.
            for (const int byCollector : {4, 5})
                for (const QByteArray& member : Members<schema::UGYFEL_Record>(
                         *man.Ugyfel(), byCollector, partnerCode, kPartnerLength,
                         byCollector == 4 ? +[](const schema::UGYFEL_Record& r) { return (const char*)r.gy1; }
                                          : +[](const schema::UGYFEL_Record& r) { return (const char*)r.gy2; },
                         +[](const schema::UGYFEL_Record& r) { return (const char*)r.kod; }))
                    AddJobsOfPartner(man, member, jobs);
        } else {
            AddJobsOfPartner(man, partnerCode, jobs);
        }
    }
    const QByteArray articleCode = article.leftJustified(kArticleLength, ' ', true);
    constexpr uint8_t kGroupKind = 9;
    schema::CTORZS_Record articleRecord{};
    // The partner search used the same buffer, so it is cleared before the shorter wait for an
    // article code is placed in it.
    std::memset(key, 0, sizeof key);
    std::memcpy(key, articleCode.constData(), kArticleLength);
    if (!articleCode.trimmed().isEmpty()
        && QuietOp(*man.Ctorzs(), op::kGetEqual, &articleRecord, sizeof articleRecord, 0, key)) {
        if (articleRecord.isz == kGroupKind) {
            using Field = const char* (*)(const schema::CTORZS_Record&);
            // Pairs each key number with the field it sorts by, as Members requires.
            const std::pair<int, Field> byGroup[] = {
                {3, +[](const schema::CTORZS_Record& r) { return (const char*)r.csop1; }},
                {4, +[](const schema::CTORZS_Record& r) { return (const char*)r.csop2; }},
                {5, +[](const schema::CTORZS_Record& r) { return (const char*)r.csop3; }}};
            for (const auto& [keyNumber, field] : byGroup)
                for (const QByteArray& member : Members<schema::CTORZS_Record>(
                         *man.Ctorzs(), keyNumber, articleCode, kArticleLength, field,
                         +[](const schema::CTORZS_Record& r) { return (const char*)r.ckod; }))
                    AddJobsOfArticle(man, member, jobs);
        } else {
            AddJobsOfArticle(man, articleCode, jobs);
        }
    }
    return {jobs.begin(), jobs.end()};
}

// Returns nothing when stopped, so a partial table does not reach the caller. The cells are
// indexed by entry first, then by account.
std::optional<TCostSplitResult> RunCostSplit(TTopMan& man, const TCostSplitPlan& plan,
                                             const std::function<bool()>& stopped)
{
    TCostSplitResult result;
    result.cells.assign(plan.entries.size(), std::vector<double>(plan.accounts.size(), 0.0));
    TGroupFilter articles(man.Ctorzs(), plan.article, kArticleLength);
    TGroupFilter partners(man.Ugyfel(), plan.partner, kPartnerLength);
    TItemMasters masters(man);
    TTopFile& items = *man.Biztet();
    schema::BIZTET_Record row{};
    uint8_t key[255] = {};
    // Ending at the first type above kLastVoucherType relies on key 0 delivering the items in
    // ascending order of type.
    for (bool more = QuietOp(items, op::kGetFirst, &row, sizeof row, 0, key); more && row.btip <= kLastVoucherType;
         more = QuietOp(items, op::kGetNext, &row, sizeof row, 0, key)) {
        if (stopped && stopped())
            return std::nullopt;
        // The tests on the row itself come first, so items they exclude cause no master read in
        // the filters below.
        if (row.stat == 0 || !InPeriod(row, plan.from, plan.to))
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
        // Wraps the row's bytes without copying, which holds because the array is used only during
        // this call; the next read overwrites row.
        const int entry = CostSplitEntry(plan.entries, QByteArray::fromRawData(row.muszam, kJobLength));
        const int debit = AccountPosition(plan.accounts, row.fk1);
        const int credit = AccountPosition(plan.accounts, row.fk2);
        // One known account is enough: an item whose other side is outside the table still counts
        // on the side that is in it.
        if (entry < 0 || (debit < 0 && credit < 0))
            continue;
        // An item of 100 with fk1 in column 2 and fk2 in column 5 adds 100 to column 2 and takes
        // 100 from column 5 of its row. With the same account on both sides the cell ends
        // unchanged.
        if (debit >= 0)
            result.cells[size_t(entry)][size_t(debit)] += row.ertek;
        if (credit >= 0)
            result.cells[size_t(entry)][size_t(credit)] -= row.ertek;
        if (!plan.itemRows)
            continue;
        TCostSplitItem& item = result.items.emplace_back();
        // The codes are copied out of row, since the item outlives it. A side outside the table
        // keeps position -1.
        item = {entry,  BizIdShortText(&row, u'b') + QStringLiteral(" (%1)").arg(row.sor),
                row.ertek, debit, credit, QByteArray(row.ugyf, kPartnerLength), QByteArray(row.ckod, kArticleLength)};
        if (plan.itemMasters)
            masters.Fill(item);
    }
    return result;
}

} // namespace ledger::jobs
