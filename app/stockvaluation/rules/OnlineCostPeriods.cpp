/*
 * Gathers an article's cost periods in two passes. OnlineCostPeriods first reads the article's
 * ONKLTG records, then ReadPeriod fetches the purchase item and the drawing items for each.
 * ReadPeriod switches the shared TTopMan to the year of the voucher for the time of its reads and
 * then puts the caller's year back.
 */
#include "app/stockvaluation/rules/OnlineCostPeriods.h"

#include "base/core/Exceptions.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"

#include <cstring>

namespace stockvaluation {
namespace {

namespace op = engine::op;

constexpr int kByArticle = 1; // ONKLTG: cikk, kezdet
constexpr int kByPeriod = 17; // BIZTET: onkltg

QString DayText(TDateTime value)
{
    PackedDate date;
    TPrfStdDates::DateToDatum(date, value);
    return TPrfStdDates::DatumToStr(date);
}

// The purchase item and the period's items from the year of its voucher;
// false when the purchase item is gone.
bool ReadPeriod(TTopMan& man, TCostPeriod& period)
{
    // The caller works on the same TTopMan, so its year is kept here and restored below, also
    // after an Exception.
    const int current = man.Year;
    man.Year = period.period.bkulcs[9];
    bool found = false;
    try {
        TTopFile* rows = man.Biztet();
        uint8_t key[255] = {};
        std::memcpy(key, period.period.bkulcs, 13);
        found = rows->btrv(op::kGetEqual, &period.purchase, 0, key);
        schema::BIZTET_Record item{};
        // The buffer still holds the voucher key; it is cleared before the four bytes of azon go
        // in.
        std::memset(key, 0, sizeof key);
        std::memcpy(key, &period.period.azon, 4);
        // Without the purchase item the loop never starts, so items stays empty.
        for (bool on = found && rows->btrv(op::kGetEqual, &item, kByPeriod, key) && item.onkltg == period.period.azon;
             on; on = rows->btrv(op::kGetNext, &item, kByPeriod, key) && item.onkltg == period.period.azon)
            if (item.stat != 0)
                period.items.push_back(item);
    } catch (const Exception&) {
        found = false; // no item file of that year
    }
    man.Year = current;
    return found;
}

} // namespace

bool UnitPrice(double value, double quantity, double& price)
{
    if (quantity == 0)
        return false;
    price = value / quantity;
    return true;
}

std::vector<TCostPeriod> OnlineCostPeriods(TTopMan& man, const QByteArray& article)
{
    std::vector<TCostPeriod> periods;
    const QByteArray code = article.trimmed();
    if (code.isEmpty())
        return periods;
    const QByteArray fixed = code.left(8).leftJustified(8, ' ');
    std::vector<schema::ONKLTG_Record> records;
    schema::ONKLTG_Record record{};
    uint8_t key[255] = {};
    std::memcpy(key, fixed.constData(), 8);
    for (bool on = man.Onkltg()->btrv(op::kGetGreaterOrEqual, &record, kByArticle, key)
                   && QByteArray(record.cikk, 8).trimmed() == code;
         on; on = man.Onkltg()->btrv(op::kGetNext, &record, kByArticle, key)
                  && QByteArray(record.cikk, 8).trimmed() == code)
        records.push_back(record);
    // The end of a period comes from the next record, even one that is itself skipped for lack of
    // its purchase item. With starts on days 100 and 110 the first period shows days 100 to 109;
    // the last one shows its start alone.
    for (size_t n = 0; n < records.size(); ++n) {
        TCostPeriod period;
        period.period = records[n];
        if (!ReadPeriod(man, period))
            continue;
        period.periodText = DayText(records[n].kezdet);
        if (n + 1 < records.size())
            period.periodText += QStringLiteral(" - ") + DayText(records[n + 1].kezdet - 1);
        periods.push_back(std::move(period));
    }
    return periods;
}

} // namespace stockvaluation
