#include "tools/kova/tree/KovaTreeFilter.h"

#include "tools/kova/data/TKovaQuery.h"
#include "tools/kova/helpers/KovaDates.h"

namespace kova::tree {

namespace {

constexpr int MaxFilterStatus = 7;

bool InDays(const QDateTime& value, const QDate& first, const QDate& last)
{
    return first.startOfDay() <= value && value < last.addDays(1).startOfDay();
}

bool IdPasses(int filter, int value)
{
    return filter == -1 || filter == value;
}

}  // namespace

int RowFlagValue(const data::TKovaReportRow& row)
{
    if (!row.FlagType || *row.FlagType < 0)
        return 0;
    return *row.FlagType + 1;
}

bool DateFilterPasses(const common::TKovaDateFilter& filter, const QDateTime& value, const QDate& today)
{
    const QDateTime v = value.isValid() ? value : data::NoDate();
    switch (filter.Kind) {
    case 0: return true;
    case 1: return InDays(v, today, today);
    case 2: {
        const helpers::TDateRange week = helpers::WeekRangeOf(today);
        return InDays(v, week.First, week.Last);
    }
    case 3: {
        const helpers::TDateRange month = helpers::MonthRangeOf(today);
        return InDays(v, month.First, month.Last);
    }
    case 4: return InDays(v, today.addDays(-filter.Days), today);
    case 5: return InDays(v, today.addDays(1), today.addDays(filter.Days));
    case 6: return InDays(v, filter.From, filter.To);
    default: return true;
    }
}

bool MatchesFilter(const common::TKovaTreeFilter& filter, unsigned excludedFlags, const data::TKovaReportRow& row,
                   const QDate& today)
{
    const int flag = RowFlagValue(row);
    if (!IdPasses(filter.AssignID, row.AssignID) || !IdPasses(filter.OwnerID, row.OwnerID) ||
        !IdPasses(filter.ModifierID, row.UserID) || !IdPasses(filter.Priority, row.Priority))
        return false;
    if (filter.Flag != 0 && filter.Flag != flag)
        return false;
    if (!IdPasses(filter.TypeID, row.RepTypID))
        return false;
    if (filter.StatusFilterOn &&
        (row.Status < 0 || row.Status > MaxFilterStatus || (filter.StatusSet & (1u << row.Status)) == 0))
        return false;
    if (!DateFilterPasses(filter.Created, row.Created, today) || !DateFilterPasses(filter.Modified, row.Modified, today) ||
        !DateFilterPasses(filter.DueDate, row.DueDate, today))
        return false;
    return (excludedFlags & (1u << flag)) == 0;
}

}  // namespace kova::tree
