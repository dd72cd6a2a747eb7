#include "tools/kova/times/KovaWorkTimes.h"

#include "tools/kova/data/KovaCaches.h"
#include "tools/kova/data/KovaRights.h"
#include "tools/kova/data/KovaTexts.h"
#include "tools/kova/data/TKovaDM.h"
#include "tools/kova/helpers/KovaDates.h"

#include <algorithm>
#include <map>
#include <tuple>

namespace kova::times {

namespace {

void BindPeriod(data::TKovaQuery& query, int first, const QDate& from, const QDate& to)
{
    query.BindDateTime(first, QDateTime(from, QTime(0, 0)));
    query.BindDateTime(first + 1, QDateTime(to.addDays(1), QTime(0, 0)));
}

}  // namespace

std::vector<TWTData> ReadWorkTimes(data::TKovaDM& dm, data::TKovaCaches& caches, const std::vector<int>& users,
                                   bool grouped, const QDate& from, const QDate& to)
{
    std::vector<TWTData> rows;
    if (users.empty() || to < from)
        return rows;
    const data::TIDCondition condition = data::BuildIDCondition(users, QStringLiteral("t.UserID"));
    const QString columns = grouped ? QStringLiteral("t.RpID, t.UserID, MAX(t.Modified), SUM(t.Minute)")
                                    : QStringLiteral("t.RpID, t.UserID, t.Modified, t.Minute");
    QString sql = QStringLiteral("select %1, r.Subject, p.Name, r.Status, r.OwnerID, r.RepTypID "
                                 "from kova.RPTRACK t join kova.REPORTS r on r.ID = t.RpID "
                                 "left join kova.PROJECTS p on p.ID = r.PrID "
                                 "where t.Modified >= ? and t.Modified < ? and (%2)")
                      .arg(columns, condition.Text);
    if (grouped)
        sql += QStringLiteral(" group by t.RpID, t.UserID, r.Subject, p.Name, r.Status, r.OwnerID, r.RepTypID");
    data::KovaQueryPtr query = dm.GetQuery(sql);
    BindPeriod(*query, 1, from, to);
    condition.Bind(*query, 3);
    query->Open();
    for (; !query->Eof(); query->Next()) {
        TWTData row;
        row.ReportID = query->Int(0);
        row.UserID = query->Int(1);
        row.Modified = query->DateTime(2);
        row.Minutes = query->Int(3);
        row.Subject = query->Text(4);
        row.ProjectName = query->Text(5);
        row.Status = query->Int(6);
        row.OwnerID = query->Int(7);
        row.ReportTypeID = query->IsNull(8) ? -1 : query->Int(8);
        rows.push_back(row);
    }
    query->Close();
    for (TWTData& row : rows) {
        row.UserName = caches.Users.GetUserName(row.UserID);
        row.ModifiedText = helpers::DateTimeToListText(false, row.Modified);
        row.MinutesText = data::FormatMinutes(row.Minutes);
        row.ImageIndex = caches.Types.GetReportTypeImageIndex(row.ReportTypeID);
    }
    std::stable_sort(rows.begin(), rows.end(), [](const TWTData& a, const TWTData& b) {
        return a.Subject.compare(b.Subject, Qt::CaseInsensitive) < 0;
    });
    return rows;
}

std::vector<TUserMinutes> ReadUserTotals(data::TKovaDM& dm, const QDate& from, const QDate& to)
{
    std::vector<TUserMinutes> totals;
    if (to < from)
        return totals;
    data::KovaQueryPtr query = dm.GetQuery(
        QStringLiteral("select UserID, SUM(Minute) from kova.RPTRACK where Modified >= ? and Modified < ? "
                       "group by UserID order by UserID"));
    BindPeriod(*query, 1, from, to);
    query->Open();
    for (; !query->Eof(); query->Next())
        totals.push_back({query->Int(0), query->Int(1)});
    query->Close();
    return totals;
}

std::vector<TDayMinutes> ReadDailyTimes(data::TKovaDM& dm, bool byDate, const QDate& from, const QDate& to)
{
    std::vector<TDayMinutes> days;
    if (to < from)
        return days;
    // Summed per user and version time, then per day here: the two stores
    // name a time stamp's day differently.
    data::KovaQueryPtr query = dm.GetQuery(
        QStringLiteral("select UserID, Modified, SUM(Minute) from kova.RPTRACK where Modified >= ? and Modified < ? "
                       "group by UserID, Modified"));
    BindPeriod(*query, 1, from, to);
    std::map<std::tuple<QDate, int>, int> sums;
    query->Open();
    for (; !query->Eof(); query->Next())
        sums[{query->DateTime(1).date(), query->Int(0)}] += query->Int(2);
    query->Close();
    for (const auto& [key, minutes] : sums)
        days.push_back({std::get<0>(key), std::get<1>(key), minutes});
    if (!byDate)
        std::stable_sort(days.begin(), days.end(), [](const TDayMinutes& a, const TDayMinutes& b) {
            return a.UserID < b.UserID;
        });
    return days;
}

}  // namespace kova::times
