/*
 * Works out spans of days relative to a given today and turns them, or a list of names, or the
 * cached event types, into rows of one shape. The two Build functions take the day as a parameter;
 * TKovaTempLists passes the current day, clears rows_ and refills it through Add. The reference
 * handed back is to rows_ itself, so a later call changes what an earlier caller still holds.
 */
#include "tools/kova/data/KovaTempLists.h"

#include "tools/kova/data/KovaTypeCaches.h"
#include "tools/kova/data/TKovaQuery.h"

#include <algorithm>

namespace kova::data {

namespace {

const QStringList kWeekdayNames{"Hétfő", "Kedd", "Szerda", "Csütörtök", "Péntek"};

void AddDateGroup(std::vector<TKovaDateGroup>& groups, const QString& caption, const QDate& start,
                  const QDate& end)
{
    groups.push_back({caption, start.startOfDay(), end.startOfDay()});
}

QDate NoDay()
{
    return NoDate().date();
}

} // namespace

std::vector<TKovaDateGroup> BuildDateGroups(const QDate& today)
{
    std::vector<TKovaDateGroup> groups;
    AddDateGroup(groups, "Ma", today, today.addDays(1));
    AddDateGroup(groups, "Tegnap", today.addDays(-1), today);
    // The spans join without a gap. On Thursday the 30th, day starts at Tuesday the 28th, the loop
    // adds Tuesday and Monday, and day is left at Sunday the 26th, the last day not yet covered.
    QDate day = today.addDays(-2);
    // Back to this week's Monday; from a Saturday or Sunday none.
    if (day.dayOfWeek() <= 5) {
        for (int weekday = day.dayOfWeek(); weekday >= 1; --weekday) {
            AddDateGroup(groups, kWeekdayNames[weekday - 1], day, day.addDays(1));
            day = day.addDays(-1);
        }
    }
    // Six days back from the last uncovered day gives seven days that end with it: from the 26th
    // [20, 27), then [13, 20) and [6, 13).
    day = day.addDays(-6);
    AddDateGroup(groups, "Múlt héten", day, day.addDays(7));
    day = day.addDays(-7);
    AddDateGroup(groups, "Két hete", day, day.addDays(7));
    day = day.addDays(-7);
    AddDateGroup(groups, "Három hete", day, day.addDays(7));
    // The month is that of the third week's first day, [1, 6) in the example; a week that begins
    // on the 1st leaves this span empty.
    const QDate monthStart(day.year(), day.month(), 1);
    AddDateGroup(groups, "Múlt hónapban", monthStart, day);
    AddDateGroup(groups, "Régebben", NoDay(), monthStart);
    return groups;
}

std::vector<TKovaDateGroup> BuildDeadlineGroups(const QDate& today)
{
    std::vector<TKovaDateGroup> groups;
    AddDateGroup(groups, "Lejárt határidejű események", NoDay(), today);
    AddDateGroup(groups, "Holnapi határidő", today.addDays(1), today.addDays(2));
    AddDateGroup(groups, "Későbbi határidő", today.addDays(2), QDate(9999, 12, 31));
    AddDateGroup(groups, "(Nincs határidő)", NoDay(), NoDay());
    return groups;
}

TKovaTempLists::TKovaTempLists(TKovaTypeCaches& types) : types_(types) {}

void TKovaTempLists::Add(int id, const QString& name, const QDateTime& from, const QDate& to)
{
    rows_.push_back({id, name.left(TKovaTempRow::NameWidth), from, to});
}

const std::vector<TKovaTempRow>& TKovaTempLists::DateGroupsDataSet(bool deadline)
{
    const QDate today = QDate::currentDate();
    const std::vector<TKovaDateGroup> groups = deadline ? BuildDeadlineGroups(today) : BuildDateGroups(today);
    rows_.clear();
    for (size_t position = 0; position < groups.size(); ++position) {
        const TKovaDateGroup& group = groups[position];
        Add(int(position), group.Caption, group.Start, group.End.date());
    }
    return rows_;
}

const std::vector<TKovaTempRow>& TKovaTempLists::NamesDataSet(const QStringList& names, int last, bool reverse)
{
    rows_.clear();
    const QDate today = QDate::currentDate();
    const QDateTime todayStart = today.startOfDay();
    // An empty list or a negative last ends up below 0, and the loop then adds no rows.
    last = std::min(last, int(names.size()) - 1);
    for (int step = 0; step <= last; ++step) {
        const int position = reverse ? last - step : step;
        Add(position, names[position], todayStart, today);
    }
    return rows_;
}

const std::vector<TKovaTempRow>& TKovaTempLists::ReportTypesDataSet()
{
    const std::vector<TReportType> types = types_.ReportTypes();
    rows_.clear();
    const QDate today = QDate::currentDate();
    const QDateTime todayStart = today.startOfDay();
    Add(-1, NoneCaption, todayStart, today);
    for (const TReportType& type : types)
        Add(type.ID, type.Name, todayStart, today);
    return rows_;
}

} // namespace kova::data
