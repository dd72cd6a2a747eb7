// The booked minutes of event versions (RPTRACK) in a period of whole days:
// from <= Modified < to + 1 day. A period whose to lies before its from
// holds nothing.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

#include <vector>

namespace kova::data {
class TKovaCaches;
class TKovaDM;
}

namespace kova::times {

// One row of the work-time window; its texts are made when it is shown.
struct TWTData {
    QString Subject;
    int ReportID = -1;
    QString ProjectName;
    int UserID = -1;
    QString UserName;
    QDateTime Modified;
    int Minutes = 0;
    int Status = 0;
    int OwnerID = -1;
    int ReportTypeID = -1;
    int ImageIndex = -1;
    QString SortKey;  // the subject case-folded, for the order by subject
};

// The versions of the users' events in the period, or grouped one row an
// event and user with the latest change and the summed minutes; the
// subjects' case-insensitive order. A user ID without a record raises.
std::vector<TWTData> ReadWorkTimes(data::TKovaDM& dm, data::TKovaCaches& caches, const std::vector<int>& users,
                                   bool grouped, const QDate& from, const QDate& to);

struct TUserMinutes {
    int UserID = -1;
    int Minutes = 0;
};

struct TDayMinutes {
    QDate Day;
    int UserID = -1;
    int Minutes = 0;
};
// Every user's sum of each day, by day then user (byDate) or by user then
// day.
std::vector<TDayMinutes> ReadDailyTimes(data::TKovaDM& dm, bool byDate, const QDate& from, const QDate& to);
// Every user's total of the daily sums, by user ID: the period's totals
// without a second pass over the versions.
std::vector<TUserMinutes> UserTotals(const std::vector<TDayMinutes>& days);

}  // namespace kova::times
