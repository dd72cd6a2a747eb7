#include "tools/kova/data/KovaTempLists.h"

#include "tools/kova/data/KovaTypeCaches.h"

#include <algorithm>

namespace kova {

TKovaTempLists::TKovaTempLists(TKovaTypeCaches& types) : types_(types) {}

void TKovaTempLists::Add(int id, const QString& name, const QDateTime& from, const QDate& to)
{
    rows_.push_back({id, name.left(TKovaTempRow::NameWidth), from, to});
}

const std::vector<TKovaTempRow>& TKovaTempLists::DateGroupsDataSet(const std::vector<TKovaDateGroup>& groups)
{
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

} // namespace kova
