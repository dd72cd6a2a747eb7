/*
 * Values the issues of a range of articles by weighted average (method 1) or FIFO (other values)
 * and returns the detail rows with the vouchers behind them. CalcCostOfGoods walks the article
 * file; for each article taken, a fresh TArticleWalk calls the engine once per job pattern, while
 * two memory tables are attached to the engine for the run. If asked for, unit prices are written
 * to the special-price file during the walk. The rows are built only after it, from the detail
 * table and the articles remembered on the way.
 */
#include "app/costofgoods/rules/CostOfGoods.h"

#include "app/costs/CostRecords.h"
#include "app/vouchers/ArticleJobCodes.h"
#include "base/core/CodePage.h"
#include "base/core/TPrfStdFields.h"
#include "base/helpers/VoucherTexts.h"
#include "base/memory/TMemTable.h"
#include "base/records/TTopFile.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/MUSZAM.h"
#include "schema/records/SPECAR.h"

#include <QDate>
#include <QHash>

#include <cmath>
#include <cstring>

namespace costofgoods {
namespace {

constexpr std::uint8_t kListedType = 5; // "Termék"
constexpr int kIssuePrice = 4;          // price 5
constexpr int kStockPrice = 5;          // price 6

QStringList JobNumbers(TTopMan& man)
{
    QStringList numbers;
    schema::MUSZAM_Record job{};
    std::uint8_t key[engine::kMaxKeyLength] = {};
    TTopFile* file = man.Muszam();
    for (bool on = file->btrv(engine::op::kGetFirst, &job, 0, key); on;
         on = file->btrv(engine::op::kGetNext, &job, 0, key))
        numbers << FromCp1250(QByteArrayView(job.kod, sizeof job.kod));
    return numbers;
}

// The article's special-price record, made of zeros when missing.
void EnsureSpecialPrices(TTopFile* specar, const schema::CTORZS_Record& article, schema::SPECAR_Record& prices)
{
    // Read or inserted, the record becomes the current one of specar, which the later kUpdate in
    // CalcCostOfGoods relies on.
    if (costs::records::ReadEqual(specar, 0, article.ckod, 8, prices))
        return;
    prices = {};
    std::memcpy(prices.cikk, article.ckod, 8);
    std::uint8_t key[engine::kMaxKeyLength] = {};
    specar->btrv(engine::op::kInsert, &prices, 0, key);
}

// Site and job pattern, the site alone, then the same with a blank site.
std::uint16_t PostingCode(TTopFile* utkalk, const schema::CTORZS_Record& article, const QByteArray& site,
                          const QString& pattern, std::uint16_t kind)
{
    const QByteArray job = ToCp1250(pattern);
    // A code found for the site wins; 0 means none was found, and the lookup is then repeated
    // without a site, as it is at once for a blank one.
    if (!site.trimmed().isEmpty())
        if (const std::uint16_t code = vouchers::FindArticleMuszam(site, job, article, utkalk, kind); code != 0)
            return code;
    return vouchers::FindArticleMuszam(QByteArray(), job, article, utkalk, kind);
}

class TArticleWalk {
public:
    TArticleWalk(TTopMan& man, costs::TKltg& engine, const TCostOfGoodsParams& p) : man_(man), engine_(engine), p_(p)
    {
    }

    void Value(const schema::CTORZS_Record& article, const QStringList& patterns)
    {
        for (const QString& pattern : patterns)
            ValueOnce(article, pattern);
    }

    TUnitPrices Prices() const
    {
        if (p_.method != 1)
            return FifoUnitPrices(issuedValue_, issuedQuantity_, stockValue_, stockQuantity_, p_.minQuantity);
        // The weighted average serves as both prices: a received value of 600 over a quantity of 6
        // gives 100 for issue and stock. With nothing received both are 0, and Received() keeps
        // the caller from storing them.
        const float unit = sums_.receivedQuantity != 0 ? float(sums_.receivedValue / sums_.receivedQuantity) : 0;
        return {unit, unit};
    }
    bool Received() const { return p_.method != 1 || sums_.receivedQuantity != 0; }

private:
    void ValueOnce(const schema::CTORZS_Record& article, const QString& pattern)
    {
        TImemFile& kinds = engine_.Kinds();
        if (p_.method != 1) {
            engine_.CalcFifoCost(issuedValue_, issuedQuantity_, stockValue_, stockQuantity_, article, kinds, p_.toDate,
                                 QString::fromLatin1(p_.site), pattern, p_.fromDate);
            return;
        }
        sums_ = {};
        double cost = 0, quantity = 0;
        // Two passes: the first runs up to the day before the period to find the opening stock,
        // the second starts at fromDate with that stock already in sums_.
        if (p_.periodOnly) {
            engine_.CalcWeightedCost(sums_, cost, quantity, article, kinds, DayBefore(p_.fromDate),
                                     QString::fromLatin1(p_.site), pattern, p_.fromDate, QString(), {}, {});
            // The earlier period's closing stock is carried into the listed one.
            if (sums_.receivedQuantity != 0) {
                // Issued goods leave at the average price: 10 received for 1000 with 4 issued
                // leave 1000 - 1000 * 4 / 10 = 600 for 6. The value has to be reduced first,
                // because it divides by the quantity the next line changes.
                sums_.receivedValue -= sums_.receivedValue * sums_.issuedQuantity / sums_.receivedQuantity;
                sums_.receivedQuantity -= sums_.issuedQuantity;
            }
            // Issues before the period are already taken off the stock and must not count again in
            // the second pass.
            sums_.issuedQuantity = 0;
            sums_.invoicedValue = 0;
            engine_.CalcWeightedCost(sums_, cost, quantity, article, kinds, p_.toDate, QString::fromLatin1(p_.site),
                                     pattern, p_.fromDate, p_.fromDate, {}, {});
        } else {
            engine_.CalcWeightedCost(sums_, cost, quantity, article, kinds, p_.toDate, QString::fromLatin1(p_.site),
                                     pattern, p_.fromDate, QString(), {}, {});
        }
    }

    static QString DayBefore(const QString& date)
    {
        // 2024.03.01 gives 2024.02.29; a text that is no date of this form comes back unchanged.
        const QDate day = QDate::fromString(date, QStringLiteral("yyyy.MM.dd"));
        return day.isValid() ? day.addDays(-1).toString(QStringLiteral("yyyy.MM.dd")) : date;
    }

    TTopMan& man_;
    costs::TKltg& engine_;
    const TCostOfGoodsParams& p_;
    double issuedValue_ = 0, issuedQuantity_ = 0, stockValue_ = 0, stockQuantity_ = 0;
    costs::TWeightedSums sums_;
};

} // namespace

// Starred places of the pattern become '_' in each job number and equal results fall together:
// with "AB**" the jobs AB01, AB02 and CD01 give AB__ and CD__, each padded to 12. The padding
// makes the places of pattern and job line up. Without job numbers the list is empty.
QStringList JobPatternGroups(const QString& pattern, const QStringList& jobNumbers)
{
    const QString mask = pattern.leftJustified(12, u' ');
    QStringList groups;
    for (QString job : jobNumbers) {
        job = job.leftJustified(12, u' ');
        for (int i = 0; i < 12; ++i)
            if (mask.at(i) == u'*')
                job[i] = u'_';
        if (!groups.contains(job))
            groups << job;
    }
    return groups;
}

TUnitPrices FifoUnitPrices(double issuedValue, double issuedQuantity, double stockValue, double stockQuantity,
                           double minQuantity)
{
    TUnitPrices prices;
    // A quantity within the limit leaves the price at its default, so a zero quantity is not
    // divided by as long as minQuantity is not negative. With a limit of 0.01, 500 over 4 gives
    // 125, while a quantity of 0.005 gives no price.
    if (std::fabs(issuedQuantity) > minQuantity)
        prices.issued = float(issuedValue / issuedQuantity);
    if (std::fabs(stockQuantity) > minQuantity)
        prices.stock = float(stockValue / stockQuantity);
    return prices;
}

TCostOfGoodsResult CalcCostOfGoods(TTopMan& man, costs::TKltg& engine, const TCostOfGoodsParams& p,
                                   const std::function<bool(const QByteArray& article)>& stop)
{
    TCostOfGoodsResult result;
    // A blank pattern stays a single entry, so each article is valued once; otherwise it is valued
    // once per group.
    QStringList patterns{p.jobPattern};
    if (!p.jobPattern.trimmed().isEmpty())
        patterns = JobPatternGroups(p.jobPattern, JobNumbers(man));
    auto detail = costs::CreateIssueDetailTable();
    auto vouchers = costs::CreateIssueVouchersTable();
    engine.IssueDetail = detail.get();
    engine.IssueVouchers = vouchers.get();
    // Declared after the tables and so destroyed before them: on each return and on an exception
    // the engine lets go of its pointers before the tables are freed.
    struct TDetach {
        costs::TKltg& engine;
        ~TDetach() { engine.IssueDetail = engine.IssueVouchers = nullptr; }
    } detach{engine};

    TTopCtorzs* ctorzs = man.Ctorzs();
    TTopFile* specar = man.Specar();
    const QByteArray to = p.toArticle;
    QHash<QByteArray, schema::CTORZS_Record> articles;
    schema::CTORZS_Record article{};
    std::uint8_t key[engine::kMaxKeyLength] = {};
    std::memcpy(key, costs::records::FixedCode(p.fromArticle, 8).constData(), 8);
    // The walk starts only if the article of fromArticle exists; otherwise the key-not-found
    // status leads to an empty result, not to a failure.
    for (bool on = ctorzs->btrv(engine::op::kGetEqual, &article, 0, key); on;
         on = ctorzs->btrv(engine::op::kGetNext, &article, 0, key)) {
        const QByteArray code(article.ckod, 8);
        // Codes come in key order and are compared as padded bytes, so the first one past the
        // limit ends the walk. An empty toArticle lets it run to the end of the file.
        if (!to.isEmpty() && code > costs::records::FixedCode(to, 8))
            break;
        if (article.isz != kListedType)
            continue;
        schema::SPECAR_Record prices{};
        // This comes before the tests of kjel and stat, so articles passed over there get a
        // special-price record too.
        if (p.unitPrices)
            EnsureSpecialPrices(specar, article, prices);
        if (article.kjel != 1 || article.stat == 0)
            continue;
        // A stopped run returns no rows, but prices already written for earlier articles stay.
        if (stop(code)) {
            result.stopped = true;
            return result;
        }
        articles.insert(code, article);
        TArticleWalk walk(man, engine, p);
        walk.Value(article, patterns);
        if (p.unitPrices) {
            const TUnitPrices unit = walk.Prices();
            // Weighted, with nothing received, the prices stay as they were.
            if (walk.Received()) {
                prices.ar[kIssuePrice] = unit.issued;
                prices.ar[kStockPrice] = unit.stock;
                std::uint8_t priceKey[engine::kMaxKeyLength] = {};
                std::memcpy(priceKey, article.ckod, 8);
                specar->btrv(engine::op::kUpdate, &prices, 0, priceKey);
            }
        }
    }
    if (ctorzs->Status != 0 && ctorzs->Status != engine::status::kEndOfFile && ctorzs->Status != engine::status::kKeyNotFound) {
        result.failure = ctorzs->StatusText();
        return result;
    }

    costs::TIssueDetailRecord entry{};
    for (bool on = detail->Execute(mtFirst, &entry); on; on = detail->Execute(mtNext, &entry)) {
        // Applies to the weighted method alone; FIFO rows are kept whatever their period quantity.
        if (p.method == 1 && p.onlyWithMovement && !(entry.periodQuantity > 0))
            continue;
        TCostRow row;
        row.detail = entry;
        const schema::CTORZS_Record& owner = articles[QByteArray(entry.ckod, 8)];
        row.articleName = TPrfStdFields::FromDbText(QByteArrayView(owner.cnev, sizeof owner.cnev)).trimmed();
        const QString job = MuszamByMask(p.jobPattern, FromCp1250(QByteArrayView(entry.muszam, 12))).trimmed();
        // The lookup takes the job number as masked by the pattern, not the full one of the entry,
        // with the entry's own movement code.
        row.postingCode = PostingCode(man.Utkalk(), owner, p.site, job, entry.kod);
        result.rows.push_back(row);
    }
    TVoucherKey voucher{};
    for (bool on = vouchers->Execute(mtFirst, voucher.data()); on; on = vouchers->Execute(mtNext, voucher.data()))
        result.vouchers.push_back(voucher);
    return result;
}

} // namespace costofgoods
