#include "app/stocktaking/rules/ChargeStocktaking.h"

#include "app/vouchers/BatchStock.h"
#include "app/vouchers/VoucherImage.h"
#include "base/core/Exceptions.h"
#include "base/records/TTopFile.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/BIZFEJ.h"
#include "schema/records/BIZMIN.h"
#include "schema/records/CTORZS.h"

#include <cmath>
#include <cstring>
#include <map>
#include <set>
#include <tuple>

namespace stocktaking {

namespace op = engine::op;

namespace {

constexpr std::uint8_t kWarehouseKey = 3;  // raktar, ckod
constexpr double kNoStock = 0.0001;

QDate VoucherDay(const std::uint8_t (&date3)[3])
{
    return QDate(vouchers::CenturyOf(date3[0]) * 100 + date3[0], date3[1], date3[2]);
}

// The day count of a date value (days from 1899.12.30).
double DateValue(const QDate& day) { return double(QDate(1899, 12, 30).daysTo(day)); }

bool VoucherExists(TTopFile& headers, const schema::BIZMIN_Record& row)
{
    std::uint8_t key[255] = {};
    std::memcpy(key, &row, vouchers::kVoucherKeyLength);
    schema::BIZFEJ_Record header{};
    return headers.btrv(op::kGetEqual, &header, 0, key);
}

bool ReadArticle(TTopFile& articles, const char (&code)[8], schema::CTORZS_Record& article)
{
    std::uint8_t key[255] = {};
    std::memcpy(key, code, 8);
    return articles.btrv(op::kGetEqual, &article, 0, key);
}

// A file the company may lack (labels, reservations): none then.
template <typename Open>
TTopFile* Optional(Open open)
{
    try {
        return open();
    } catch (const EBorvikaException&) {
        return nullptr;
    }
}

} // namespace

bool ChargeArticlePasses(const schema::CTORZS_Record& article, const QString& filter)
{
    const QByteArray text = filter.trimmed().toLatin1();
    if (text.isEmpty())
        return true;
    const QByteArray code(article.ckod, sizeof article.ckod);
    if (const qsizetype star = text.indexOf('*'); star >= 0)
        return code.startsWith(text.left(star));
    const QByteArray wanted = text.leftJustified(8, ' ', true);
    return code == wanted || QByteArray(article.csop1, 8) == wanted || QByteArray(article.csop2, 8) == wanted
           || QByteArray(article.csop3, 8) == wanted;
}

std::vector<TChargeBoxRow> ListWarehouseCharges(TTopMan& man, const QByteArray& warehouse,
                                                const TChargeFilter& filter,
                                                const std::function<void(const QByteArray& article)>& step)
{
    TTopFile& batches = *man.Bizmin();
    // The charges of the warehouse, each at its first row in the period: a
    // charge is listed once, whichever sheet the warehouse shares.
    std::vector<std::pair<schema::BIZMIN_Record, std::uint8_t>> charges;
    std::set<std::pair<QByteArray, QByteArray>> taken;
    std::uint8_t key[255] = {};
    std::memcpy(key, warehouse.constData(), 6);
    std::memset(key + 6, ' ', 8);
    schema::BIZMIN_Record row{};
    for (bool more = batches.btrv(op::kGetGreaterOrEqual, &row, kWarehouseKey, key);
         more && std::memcmp(row.raktar, warehouse.constData(), 6) == 0;
         more = batches.btrv(op::kGetNext, &row, kWarehouseKey, key)) {
        const QByteArray charge(row.charge, sizeof row.charge);
        const QByteArray article(row.ckod, sizeof row.ckod);
        if (charge.trimmed().isEmpty() || taken.count({article, charge}))
            continue;
        schema::CTORZS_Record record{};
        if (!VoucherExists(*man.Bizfej(), row) || !ReadArticle(*man.Ctorzs(), row.ckod, record)
            || !ChargeArticlePasses(record, filter.Article))
            continue;
        if (step)
            step(article);
        const QDate day = VoucherDay(row.bdatum);
        if (!day.isValid() || day < filter.From || day > filter.To)
            continue;
        taken.insert({article, charge});
        charges.emplace_back(row, record.charge);
    }
    TTopFile* labels = Optional([&man] { return man.Labfej(); });
    TTopFile* reservations = Optional([&man] { return man.Foglal(); });
    std::vector<TChargeBoxRow> rows;
    for (const auto& [first, mode] : charges) {
        vouchers::TGroupTotals totals;
        bool pending = false;
        vouchers::SumChargeQuantitiesByGroup(first, first.ckod, totals, pending, DateValue(filter.To), mode, batches,
                                             *man.Biztet(), labels, reservations);
        const QByteArray article(first.ckod, sizeof first.ckod);
        const QByteArray charge(first.charge, sizeof first.charge);
        if (pending)
            vouchers::SumDeliveryNoteBatchQuantities(article, warehouse, charge, totals, mode, *man.Biztet(), batches);
        std::map<std::int32_t, double> boxes;
        for (const auto& [group, quantity] : totals.groups)
            boxes[group.toInt()] += quantity;
        for (const auto& [box, quantity] : boxes)
            if (std::fabs(quantity) > kNoStock)
                rows.push_back({warehouse, article, charge, box, quantity});
    }
    return rows;
}

std::vector<TChargeBoxRow> SummariseCharges(const std::vector<TChargeBoxRow>& rows)
{
    std::map<std::pair<QByteArray, std::int32_t>, TChargeBoxRow> sums;
    for (const TChargeBoxRow& row : rows) {
        const auto [entry, made] = sums.try_emplace({(row.Article + row.Charge).trimmed(), row.Box}, row);
        if (!made)
            entry->second.Quantity += row.Quantity;
    }
    std::vector<TChargeBoxRow> summary;
    for (const auto& [key, row] : sums)
        summary.push_back(row);
    return summary;
}

} // namespace stocktaking
