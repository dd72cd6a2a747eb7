/*
 * Finds the vouchers that carry a job number and sums their items for the panes of a job manager.
 * LoadJobVouchers turns a TJobChoice into a set of voucher keys; the balance and movement
 * functions pass that set to ForSelectedItems, which reads the vouchers again and keeps the items
 * of the chosen job. VoucherRows lists the vouchers themselves. Movements are classified through
 * the article's and the movement's signs, and a reversal through the item it reverses.
 */
#include "app/ledger/jobs/JobManager.h"

#include "app/costs/TKltg.h"
#include "app/ledger/LedgerSides.h"
#include "base/core/CodePage.h"
#include "base/core/TPrfStdFields.h"
#include "base/helpers/VoucherTexts.h"
#include "base/records/TTopFile.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/CTORZS.h"
#include "schema/records/MOZGAS.h"
#include "schema/records/MUSZAM.h"
#include "schema/records/SPECAR.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace ledger::jobs {
namespace {

namespace op = engine::op;

// The voucher key is one byte of type, eight of number and three of date; ClassifyingMovement
// builds it in this order.
constexpr int kVoucherKeyLength = 12;
constexpr uint8_t kStornoType = 9;

QString DateText(uint8_t year, uint8_t month, uint8_t day)
{
    return QStringLiteral("%1.%2.%3")
        .arg(year, 2, 10, QLatin1Char('0'))
        .arg(month, 2, 10, QLatin1Char('0'))
        .arg(day, 2, 10, QLatin1Char('0'));
}

QString Trimmed(const char* field, int width)
{
    return TPrfStdFields::FromDbText(QByteArrayView(field, width)).trimmed();
}

// Both ends of the period count. The record's four date bytes are copied as they stand, so
// PackedDate must have the same layout.
bool JobManagerInPeriod(const uint8_t (&date)[4], const TJobChoice& choice)
{
    PackedDate packed;
    std::memcpy(&packed, date, sizeof packed);
    return CompareDates(packed, choice.from) >= 0 && CompareDates(packed, choice.to) <= 0;
}

// False means there is no such voucher, and header must not be used then.
bool ReadHeader(TTopMan& man, const TVoucherKey& key, schema::BIZFEJ_Record& header)
{
    uint8_t keyBuffer[255] = {};
    std::memcpy(keyBuffer, key.constData(), kVoucherKeyLength);
    return QuietOp(*man.Bizfej(), op::kGetEqual, &header, sizeof header, 0, keyBuffer);
}

// The line number follows the voucher key as its 13th byte; lines are counted from 1.
bool ReadItem(TTopMan& man, const TVoucherKey& key, uint8_t line, schema::BIZTET_Record& item)
{
    uint8_t keyBuffer[255] = {};
    std::memcpy(keyBuffer, key.constData(), kVoucherKeyLength);
    keyBuffer[kVoucherKeyLength] = line;
    return QuietOp(*man.Biztet(), op::kGetEqual, &item, sizeof item, 0, keyBuffer);
}

// Reads master records once per code: the panes ask for the same article
// and movement code again and again.
class TMasterCache {
public:
    explicit TMasterCache(TTopMan& man) : man_(man) {}

    // The pointer leads into the map, whose entries do not move when others are added, so it stays
    // good as long as the cache lives.
    const schema::CTORZS_Record* Article(const char* code)
    {
        const QByteArray key(code, 8);
        auto found = articles_.find(key);
        if (found == articles_.end()) {
            // A missing record is stored as an empty optional, so an unknown code is not looked up
            // again either.
            std::optional<schema::CTORZS_Record> record;
            schema::CTORZS_Record row{};
            uint8_t keyBuffer[255] = {};
            std::memcpy(keyBuffer, code, 8);
            if (QuietOp(*man_.Ctorzs(), op::kGetEqual, &row, sizeof row, 0, keyBuffer))
                record = row;
            found = articles_.emplace(key, record).first;
        }
        return found->second ? &*found->second : nullptr;
    }
    // A product or service article, else none.
    const schema::CTORZS_Record* GoodsArticle(const char* code)
    {
        const schema::CTORZS_Record* article = Article(code);
        return article && (article->isz == 5 || article->isz == 6) ? article : nullptr;
    }
    // The movement's direction; none when the code is not in MOZGAS.
    std::optional<int> Direction(uint16_t code)
    {
        auto found = directions_.find(code);
        if (found == directions_.end()) {
            std::optional<int> direction;
            schema::MOZGAS_Record row{};
            uint8_t keyBuffer[255] = {};
            std::memcpy(keyBuffer, &code, sizeof code);
            if (QuietOp(*man_.Mozgas(), op::kGetEqual, &row, sizeof row, 0, keyBuffer))
                direction = row.keszlet;
            found = directions_.emplace(code, direction).first;
        }
        return found->second;
    }
    // The special prices of an article; zeros without a record.
    const std::array<float, 8>& Prices(const char* code)
    {
        const QByteArray key(code, 8);
        auto found = prices_.find(key);
        if (found == prices_.end()) {
            std::array<float, 8> prices{};
            schema::SPECAR_Record row{};
            uint8_t keyBuffer[255] = {};
            std::memcpy(keyBuffer, code, 8);
            // row.ar must not have more elements than the eight of the array it is copied to.
            if (QuietOp(*man_.Specar(), op::kGetEqual, &row, sizeof row, 0, keyBuffer))
                std::copy(std::begin(row.ar), std::end(row.ar), prices.begin());
            found = prices_.emplace(key, prices).first;
        }
        return found->second;
    }

private:
    TTopMan& man_;
    // The caches are never refreshed. Each summary makes its own, so a later call sees changed
    // master records.
    std::map<QByteArray, std::optional<schema::CTORZS_Record>> articles_;
    std::map<uint16_t, std::optional<int>> directions_;
    std::map<QByteArray, std::array<float, 8>> prices_;
};

} // namespace

// Works because the record begins with the voucher key in key form, so its first 12 bytes can be
// used for reading without conversion.
TVoucherKey VoucherKeyOf(const void* record)
{
    return QByteArray(static_cast<const char*>(record), kVoucherKeyLength);
}

// Cuts or fills the text to the width of the record field. The exact comparisons in this file need
// codes in this form.
QByteArray JobCode(QByteArrayView text)
{
    QByteArray code = text.first(std::min<qsizetype>(text.size(), kJobCodeLength)).toByteArray();
    return code.leftJustified(kJobCodeLength, ' ');
}

// Without a mask the whole field is compared, blanks included, so choice.code must be padded as
// JobCode does it; a shorter code would match nothing.
bool JobItemMatches(const TJobChoice& choice, const schema::BIZTET_Record& item)
{
    const QByteArrayView job(item.muszam, kJobCodeLength);
    if (!choice.byMask)
        return job == QByteArrayView(choice.code);
    return MuszamMatches(QString::fromLatin1(choice.code), QString::fromLatin1(job));
}

// Several job numbers can give the same fitted code. The set lets the first one through, and the
// list keeps the order in which the codes turned up.
std::vector<std::pair<QByteArray, QString>> MaskJobCodes(TTopMan& man, const QString& mask)
{
    std::vector<std::pair<QByteArray, QString>> codes;
    std::set<QByteArray> seen;
    TTopFile& jobs = *man.Muszam();
    schema::MUSZAM_Record job{};
    uint8_t key[255] = {};
    for (bool more = QuietOp(jobs, op::kGetFirst, &job, sizeof job, 0, key); more;
         more = QuietOp(jobs, op::kGetNext, &job, sizeof job, 0, key)) {
        const QString fitted = MuszamByMask(mask, QString::fromLatin1(job.kod, kJobCodeLength));
        if (fitted.isEmpty())
            continue;
        const QByteArray code = JobCode(fitted.toLatin1());
        if (!seen.insert(code).second)
            continue;
        codes.emplace_back(code, QString());
    }
    // A code that is itself a job number shows its name.
    for (auto& [code, name] : codes) {
        // The names are read in a second loop because this exact read moves the position in the
        // same file, which the kGetNext of the first loop depends on.
        schema::MUSZAM_Record named{};
        uint8_t codeKey[255] = {};
        std::memcpy(codeKey, code.constData(), kJobCodeLength);
        if (QuietOp(jobs, op::kGetEqual, &named, sizeof named, 0, codeKey))
            name = Trimmed(named.nev, sizeof named.nev);
    }
    return codes;
}

// Collects the vouchers with at least one item of the job in the period; the set takes a voucher
// once however many of its items fit. Status is not looked at here: the functions that read the
// vouchers leave out those with stat 0.
std::set<TVoucherKey> LoadJobVouchers(TTopMan& man, const TJobChoice& choice,
                                      const std::function<void(int, int)>& progress)
{
    std::set<TVoucherKey> vouchers;
    // A blank code selects nothing, rather than the items without a job number.
    if (choice.code.trimmed().isEmpty())
        return vouchers;
    TTopFile& items = *man.Biztet();
    schema::BIZTET_Record item{};
    uint8_t key[255] = {};
    if (!choice.byMask) {
        // Key 8 is the job number and the posting date: on the posting basis
        // the walk starts at the from-date and ends past the to-date.
        std::memcpy(key, choice.code.constData(), kJobCodeLength);
        if (!choice.byFulfilment) {
            key[kJobCodeLength] = choice.from.Year;
            key[kJobCodeLength + 1] = choice.from.Month;
            key[kJobCodeLength + 2] = choice.from.Day;
        }
        for (bool more = QuietOp(items, op::kGetGreaterOrEqual, &item, sizeof item, 8, key);
             more && QByteArrayView(item.muszam, kJobCodeLength) == QByteArrayView(choice.code);
             more = QuietOp(items, op::kGetNext, &item, sizeof item, 8, key)) {
            // Ending here is possible only on the posting basis, because the key sorts by that
            // date. On the fulfilment basis all items of the job are read and the date test below
            // decides.
            if (!choice.byFulfilment && CompareDates(PostingDate(item), choice.to) > 0)
                break;
            if (JobManagerInPeriod(choice.byFulfilment ? item.tdatum : item.kdatum, choice))
                vouchers.insert(VoucherKeyOf(&item));
        }
        return vouchers;
    }
    // A mask gives no key range to start from, so the whole file is stepped through and each item
    // is tested.
    const int total = int(items.RecordCount());
    int done = 0;
    for (bool more = QuietOp(items, op::kStepFirst, &item, sizeof item, 0, key); more;
         more = QuietOp(items, op::kStepNext, &item, sizeof item, 0, key)) {
        // Reports once in 1024 items, when the low ten bits of the counter are 0. The exact walk
        // above reports nothing.
        if (progress && (++done & 0x3ff) == 0)
            progress(done, total);
        if (JobItemMatches(choice, item) && JobManagerInPeriod(choice.byFulfilment ? item.tdatum : item.kdatum, choice))
            vouchers.insert(VoucherKeyOf(&item));
    }
    if (progress)
        progress(total, total);
    return vouchers;
}

// Calls take for the items of the given vouchers that belong to the job; items of other jobs on
// the same voucher are left out. The period is not tested again, as it only served to choose the
// vouchers. Header and items are read by full key, so take may read the same files, as
// ClassifyingMovement does, without upsetting the loop.
void ForSelectedItems(TTopMan& man, const std::set<TVoucherKey>& vouchers, const TJobChoice& choice,
                      const std::function<void(const schema::BIZFEJ_Record&, const schema::BIZTET_Record&)>& take)
{
    for (const TVoucherKey& key : vouchers) {
        schema::BIZFEJ_Record header{};
        if (!ReadHeader(man, key, header) || header.stat == 0)
            continue;
        for (int line = 1; line <= header.tetdb; ++line) {
            schema::BIZTET_Record item{};
            if (ReadItem(man, key, uint8_t(line), item) && JobItemMatches(choice, item))
                take(header, item);
        }
    }
}

// Returns the place of the role's name in the texts that VoucherRows gets. firstItem may be null,
// in which case the types that depend on accounts fall back to kOther.
int VoucherRoleLine(const schema::BIZFEJ_Record& header, const schema::BIZTET_Record* firstItem,
                    const TRoleSettings& settings)
{
    constexpr int kOther = 22;
    const auto begins = [](const char* field, const QByteArray& prefix) {
        // An empty prefix is refused, because startsWith would accept it for any account.
        return !prefix.isEmpty() && QByteArrayView(field, 8).startsWith(prefix);
    };
    switch (header.btip) {
    case 1:
    case 7:
        return firstItem && begins(firstItem->fk2, settings.revenuePrefix) ? 18 : kOther;
    case 2:
    case 8:
        return firstItem && begins(firstItem->fk1, settings.subcontractPrefix) ? 19 : kOther;
    case 3:
    case 4: {
        if (!firstItem)
            return kOther;
        // Advances are asked for first, so an advance paid through a bank account is shown as an
        // advance. Without the callback this step is skipped.
        if (settings.isAdvance
            && settings.isAdvance(header.btip, QByteArray(firstItem->ckod, 8), firstItem->kod))
            return header.btip == 3 ? 16 : 17;
        for (const char* field : {firstItem->fk1, firstItem->fk2}) {
            const QByteArray account = QByteArray(field, 8).trimmed();
            // An empty account would count as the beginning of any bank account, so it is passed
            // over.
            if (account.isEmpty())
                continue;
            for (const QByteArray& bank : settings.bankAccounts)
                if (bank.startsWith(account))
                    return 21;
        }
        return kOther;
    }
    case 10:
        return 15;
    case 12:
    case 13:
        return 20;
    default:
        return kOther;
    }
}

// The rows come in voucher key order, since that is how the set is sorted. Vouchers without a
// header or with stat 0 get no row.
std::vector<TVoucherRow> VoucherRows(TTopMan& man, const std::set<TVoucherKey>& vouchers,
                                     const TRoleSettings& settings, const QStringList& texts)
{
    std::vector<TVoucherRow> rows;
    for (const TVoucherKey& key : vouchers) {
        schema::BIZFEJ_Record header{};
        if (!ReadHeader(man, key, header) || header.stat == 0)
            continue;
        schema::BIZTET_Record first{};
        const bool hasFirst = ReadItem(man, key, 1, first);
        TVoucherRow row;
        row.key = key;
        row.date = DateText(header.bdatum[0], header.bdatum[1], header.bdatum[2]);
        // Type, number and date joined by hyphens: type 1, number 123 and date bytes 24, 3, 5 give
        // "1-123-24.03.05".
        row.id = QString::number(header.btip) + u'-' + Trimmed(header.bszam, 8) + u'-' + row.date;
        row.partner = Trimmed(header.ugyf, sizeof header.ugyf);
        // The referenced date has four bytes, so its year, month and day begin at index 1, while
        // bdatum starts with the year.
        row.reference = QString::number(header.htip) + u'-' + Trimmed(header.hszam, 8) + u'-'
                        + DateText(header.hdatum[1], header.hdatum[2], header.hdatum[3]);
        row.role = texts.value(VoucherRoleLine(header, hasFirst ? &first : nullptr, settings));
        rows.push_back(std::move(row));
    }
    return rows;
}

// Gives the posted value, or a computed cost for some voucher types. Passing null for costs turns
// the computing off for all types.
double ItemValue(costs::TKltg* costs, const schema::BIZTET_Record& item)
{
    if (!costs)
        return item.ertek;
    // The calculator works on a copy, so the caller's item stays as it was read.
    schema::BIZTET_Record row = item;
    switch (item.btip) {
    case 0:
    case 2:
    case 8:
    case 13:
        return costs->GetCostFromItem(row, nullptr, false, false, false);
    case 12:
        // Type 12 keeps its posted value when it has one; the invoiced value is worked out only
        // for 0.
        return item.ertek == 0 ? costs->GetInvoicedValue(row, true) : item.ertek;
    default:
        return item.ertek;
    }
}

// A reversal is judged by the movement of the item it reverses: the header's reference gives the
// voucher and the item's own line number gives the line. If that item cannot be found the result
// is empty, and both summaries leave the item out.
std::optional<uint16_t> ClassifyingMovement(TTopMan& man, const schema::BIZFEJ_Record& header,
                                            const schema::BIZTET_Record& item)
{
    if (header.btip != kStornoType)
        return item.kod;
    QByteArray reversed(kVoucherKeyLength, '\0');
    reversed[0] = char(header.htip);
    std::memcpy(reversed.data() + 1, header.hszam, 8);
    // The reference holds a four-byte date; the key takes year, month and day.
    std::memcpy(reversed.data() + 9, header.hdatum + 1, 3);
    schema::BIZTET_Record original{};
    if (!ReadItem(man, reversed, item.sor, original))
        return std::nullopt;
    return original.kod;
}

// Sums debit and credit by account over the job's items. An empty includeType lets all voucher
// types through.
std::map<QByteArray, TDebitCredit> AccountBalances(TTopMan& man, const std::set<TVoucherKey>& vouchers,
                                                   const TJobChoice& choice,
                                                   const std::function<bool(int)>& includeType)
{
    std::map<QByteArray, TDebitCredit> accounts;
    ForSelectedItems(man, vouchers, choice, [&](const schema::BIZFEJ_Record& header, const schema::BIZTET_Record& item) {
        if (includeType && !includeType(header.btip))
            return;
        // A negative value changes sides: -200 with fk1 A and fk2 B adds 200 to the credit of A
        // and 200 to the debit of B. The sums therefore never go down.
        const double amount = std::fabs(item.ertek);
        const bool negative = item.ertek < 0;
        const QByteArray debit(item.fk1, 8);
        const QByteArray credit(item.fk2, 8);
        if (!debit.trimmed().isEmpty())
            (negative ? accounts[debit].credit : accounts[debit].debit) += amount;
        if (!credit.trimmed().isEmpty())
            (negative ? accounts[credit].debit : accounts[credit].credit) += amount;
    });
    return accounts;
}

// Splits the quantities and values of product and service articles into in and out. value must
// hold a function, as it is called for each counted item.
std::map<QByteArray, TArticleMoves> ArticleMovements(TTopMan& man, const std::set<TVoucherKey>& vouchers,
                                                     const TJobChoice& choice,
                                                     const std::function<double(const schema::BIZTET_Record&)>& value)
{
    std::map<QByteArray, TArticleMoves> articles;
    TMasterCache masters(man);
    ForSelectedItems(man, vouchers, choice, [&](const schema::BIZFEJ_Record& header, const schema::BIZTET_Record& item) {
        const schema::CTORZS_Record* article = masters.GoodsArticle(item.ckod);
        if (!article)
            return;
        const std::optional<uint16_t> movement = ClassifyingMovement(man, header, item);
        const std::optional<int> direction = movement ? masters.Direction(*movement) : std::nullopt;
        if (!direction)
            return;
        // Two signs multiplied: -1 on the article and -1 on the movement make 1, which counts as
        // in. Any product other than 1 or -1 leaves the item out.
        const int factor = article->kjel * *direction;
        if (factor != 1 && factor != -1)
            return;
        // The entry is made only after all tests, so articles without a counted movement do not
        // appear in the result.
        TArticleMoves& moves = articles[QByteArray(item.ckod, 8)];
        const double itemValue = value(item);
        if (factor == 1) {
            moves.inQuantity += item.menny;
            moves.inValue += itemValue;
        } else {
            moves.outQuantity += item.menny;
            moves.outValue += itemValue;
        }
    });
    return articles;
}

// Lists the parameter files of a folder by title. A file that cannot be opened is passed over, and
// an unknown folder gives an empty list.
std::vector<TMovementVariant> MovementVariants(const QString& folder)
{
    std::vector<TMovementVariant> variants;
    const QDir dir(folder);
    const QStringList names = dir.entryList(QDir::Files);
    for (const QString& name : names) {
        // Twelve characters less "ELIS05" and ".PAR" leave exactly two in between, which tell the
        // variants apart.
        if (name.size() != 12 || !name.startsWith(QLatin1String("ELIS05"), Qt::CaseInsensitive)
            || !name.endsWith(QLatin1String(".PAR"), Qt::CaseInsensitive))
            continue;
        QFile file(dir.filePath(name));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        // The title is the first line, of which at most 81 bytes are read; trimming takes off the
        // line end.
        const QString title = FromCp1250(file.readLine(81)).trimmed();
        variants.push_back({title, file.fileName()});
    }
    std::sort(variants.begin(), variants.end(),
              [](const TMovementVariant& a, const TMovementVariant& b) { return a.title < b.title; });
    return variants;
}

// Maps movement codes to groups 1 to 4, in the order of the section names. A file that cannot be
// opened gives an empty map, with which ProductionSummary counts nothing.
TMovementGroups ReadMovementGroups(const QString& path)
{
    TMovementGroups groups;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return groups;
    file.readLine(); // the title
    static const char* const sections[] = {"IN", "PROD", "STOCK", "OUT"};
    int section = 0;
    bool inside = false;
    while (section < 4 && !file.atEnd()) {
        const QByteArray line = file.readLine().trimmed();
        if (!inside) {
            // Only the next expected name opens a section, so the sections must stand in this
            // order; other lines between them are ignored.
            inside = line == sections[section];
            continue;
        }
        // A section lasts until its END line. Without one, the name of the following section would
        // be skipped as no number and its codes would join the current group.
        if (line == "END") {
            inside = false;
            ++section;
            continue;
        }
        bool ok = false;
        const uint code = line.toUInt(&ok);
        // Lines that are no number, or too big for a movement code, are ignored. emplace keeps the
        // first entry, so a code listed in two sections stays in the earlier group.
        if (ok && code <= 0xffff)
            groups.emplace(uint16_t(code), section + 1);
    }
    return groups;
}

// Sums quantity and value for each article and movement group. Unlike ArticleMovements it accepts
// any factor except 0 and multiplies by it.
std::map<std::pair<QByteArray, int>, TQuantityValue>
ProductionSummary(TTopMan& man, const std::set<TVoucherKey>& vouchers, const TJobChoice& choice,
                  const TMovementGroups& groups, const TGroupPriceTypes& priceTypes,
                  const std::function<double(const schema::BIZTET_Record&)>& value)
{
    std::map<std::pair<QByteArray, int>, TQuantityValue> summary;
    TMasterCache masters(man);
    ForSelectedItems(man, vouchers, choice, [&](const schema::BIZFEJ_Record& header, const schema::BIZTET_Record& item) {
        const schema::CTORZS_Record* article = masters.GoodsArticle(item.ckod);
        if (!article)
            return;
        const std::optional<uint16_t> movement = ClassifyingMovement(man, header, item);
        const std::optional<int> direction = movement ? masters.Direction(*movement) : std::nullopt;
        const auto group = movement ? groups.find(*movement) : groups.end();
        // A movement that belongs to no group is left out. This must come before group is
        // dereferenced below.
        if (!direction || group == groups.end())
            return;
        const int factor = article->kjel * *direction;
        if (factor == 0)
            return;
        // Groups 2 and 4 are turned round so that their outgoing items count as positive: factor
        // -1 with quantity 5 gives 5 there, but -5 in groups 1 and 3.
        const int sign = group->second == 2 || group->second == 4 ? -1 : 1;
        const double quantity = double(factor) * item.menny * sign;
        // Group 4 takes the item's own value whatever the settings say; the others look up their
        // type at group minus 1. Types 1 to 8 pick a special price, so type 3 multiplies the
        // quantity by the third one, and a further type would leave the value at 0.
        const int priceType = group->second == 4 ? 0 : priceTypes[group->second - 1];
        double itemValue = 0;
        if (priceType == 0)
            itemValue = value(item) * factor * sign;
        else if (priceType >= 1 && priceType <= 8)
            itemValue = quantity * masters.Prices(item.ckod)[priceType - 1];
        TQuantityValue& sums = summary[{QByteArray(item.ckod, 8), group->second}];
        sums.quantity += quantity;
        sums.value += itemValue;
    });
    return summary;
}

} // namespace ledger::jobs
