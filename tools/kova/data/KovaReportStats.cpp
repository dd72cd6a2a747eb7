/*
 * Builds the counting and summing statements over events and their versions, and binds their
 * values in the order of the `?` marks. Single numbers go through Scalar, which opens, reads and
 * closes the query itself; the Open methods hand theirs out through Bound or bind it themselves.
 * Joining an event with its versions gives one row per version, so minutes are summed over the
 * whole history and not just the current version. Periods given in days become half-open time
 * ranges, except in the daily sums, which compare the day itself.
 */
#include "tools/kova/data/KovaReportStats.h"

#include "tools/kova/data/KovaTables.h"
#include "tools/kova/data/TKovaDM.h"

#include <QFile>

namespace kova::data {

namespace {

using namespace Qt::StringLiterals;

// Bound to the `Status<>?` of the statistics per type and per area name. The status counts do not
// use it, because there the status is a column of the result.
constexpr int ReportStatsDeleted = 1;
// Form field types that hold no value: a label and a memo.
constexpr int ReportStatsLabelField = 7;
constexpr int ReportStatsMemoField = 1;

}  // namespace

// The set {0, 3} gives " and (Status=? or Status=?)" with the values 0 and 3. The brackets matter:
// `and` binds tighter than `or`, so without them an event in status 3 would count for every area
// or project. Status stands without a table name, so the fragment fits only a statement where one
// table has that column.
TKovaSqlPart StatusSetCondition(const std::set<int>& statuses)
{
    TKovaSqlPart condition;
    for (int status : statuses) {
        condition.Text += condition.Values.empty() ? u" and (Status=?"_s : u" or Status=?"_s;
        condition.Values.push_back(status);
    }
    if (!statuses.empty())
        condition.Text += u")"_s;
    return condition;
}

QString DayOfTimeStamp(engine::SqlDialect dialect, const QString& column)
{
    return QString::fromStdString(KovaDayOf(dialect, column.toStdString()));
}

TKovaReportStats::TKovaReportStats(TKovaDM& dm) : dm_(dm) {}

// The values must match the `?` marks of the text in number and order, starting at parameter 1.
// The query comes back unopened.
KovaQueryPtr TKovaReportStats::Bound(const QString& sql, const std::vector<TKovaSqlValue>& values)
{
    KovaQueryPtr query = dm_.GetQuery(sql);
    BindSqlValues(*query, values);
    return query;
}

// An aggregate without `group by` returns one row even when nothing matches. A sum over no
// versions therefore arrives as a null in column 0 and not as Eof, and the result then depends on
// how Int reads a null.
int TKovaReportStats::Scalar(const QString& sql, const std::vector<TKovaSqlValue>& values)
{
    KovaQueryPtr query = Bound(sql, values);
    query->Open();
    const int value = query->Eof() ? 0 : query->Int(0);
    query->Close();
    return value;
}

int TKovaReportStats::CountAreaReports(int areaId, const std::set<int>& statuses)
{
    const TKovaSqlPart condition = StatusSetCondition(statuses);
    // The area's `?` stands before the status condition in the text, so its value has to come
    // first. CountProjectReports builds its values the same way.
    std::vector<TKovaSqlValue> values{areaId};
    values.insert(values.end(), condition.Values.begin(), condition.Values.end());
    return Scalar(u"select COUNT(ID) from kova.REPORTS where AreaID=?"_s + condition.Text, values);
}

int TKovaReportStats::CountProjectReports(int projectId, const std::set<int>& statuses)
{
    const TKovaSqlPart condition = StatusSetCondition(statuses);
    std::vector<TKovaSqlValue> values{projectId};
    values.insert(values.end(), condition.Values.begin(), condition.Values.end());
    return Scalar(u"select COUNT(ID) from kova.REPORTS where PrID=?"_s + condition.Text, values);
}

// No status and no version is tested, so the minutes of deleted events and of superseded versions
// are part of the sum.
int TKovaReportStats::GetAreaWorkMinutes(int areaId)
{
    return Scalar(u"select SUM(t.Minute) from kova.RPTRACK t, kova.REPORTS r where r.AreaID=? and t.RpID=r.ID"_s,
                  {areaId});
}

int TKovaReportStats::GetProjectWorkMinutes(int projectId)
{
    return Scalar(u"select SUM(t.Minute) from kova.RPTRACK t, kova.REPORTS r where r.PrID=? and t.RpID=r.ID"_s,
                  {projectId});
}

// The left join keeps the events whose type has no row; they form the group with the null name.
// Grouping is by name and not by ID, so two types of the same name share one row.
KovaQueryPtr TKovaReportStats::OpenAreaTypeCounts(int areaId)
{
    return Bound(u"select t.Name, Count(*) from kova.REPORTS r left join kova.RPTYPES t on r.RepTypID=t.ID "
                 "where r.AreaID=? and r.Status<>? group by t.Name order by t.Name"_s,
                 {areaId, ReportStatsDeleted});
}

KovaQueryPtr TKovaReportStats::OpenProjectTypeCounts(int projectId)
{
    return Bound(u"select t.Name, Count(*) from kova.REPORTS r left join kova.RPTYPES t on r.RepTypID=t.ID "
                 "where r.PrID=? and r.Status<>? group by t.Name order by t.Name"_s,
                 {projectId, ReportStatsDeleted});
}

// An event with three versions gives three joined rows, which is right for a sum but would be
// wrong for a count. Two events of one type with versions of 10 and 20 minutes and of 5 minutes
// give 35. The left join on RPTRACK keeps a type whose events have no version, with a null sum.
KovaQueryPtr TKovaReportStats::OpenAreaTypeMinutes(int areaId)
{
    return Bound(u"select t.Name, Sum(p.Minute) from kova.REPORTS r left join kova.RPTYPES t on r.RepTypID=t.ID "
                 "left join kova.RPTRACK p on r.ID=p.RpID "
                 "where r.AreaID=? and r.Status<>? group by t.Name order by t.Name"_s,
                 {areaId, ReportStatsDeleted});
}

KovaQueryPtr TKovaReportStats::OpenProjectTypeMinutes(int projectId)
{
    return Bound(u"select t.Name, Sum(p.Minute) from kova.REPORTS r left join kova.RPTYPES t on r.RepTypID=t.ID "
                 "left join kova.RPTRACK p on r.ID=p.RpID "
                 "where r.PrID=? and r.Status<>? group by t.Name order by t.Name"_s,
                 {projectId, ReportStatsDeleted});
}

// The area is joined plainly, so an event whose AreaID has no area row is left out, whereas the
// statistics by type keep an event without a type.
KovaQueryPtr TKovaReportStats::OpenProjectAreaCounts(int projectId)
{
    return Bound(u"select a.Name, Count(*) from kova.REPORTS r join kova.AREAS a on r.AreaID=a.ID "
                 "where r.PrID=? and r.Status<>? group by a.Name order by a.Name"_s,
                 {projectId, ReportStatsDeleted});
}

KovaQueryPtr TKovaReportStats::OpenProjectAreaMinutes(int projectId)
{
    return Bound(u"select a.Name, Sum(p.Minute) from kova.REPORTS r join kova.AREAS a on r.AreaID=a.ID "
                 "left join kova.RPTRACK p on r.ID=p.RpID "
                 "where r.PrID=? and r.Status<>? group by a.Name order by a.Name"_s,
                 {projectId, ReportStatsDeleted});
}

// Only combinations that occur have a row, and no order is set. A caller has to treat a missing
// pair as 0 and find its row by the IDs, not by the position.
KovaQueryPtr TKovaReportStats::OpenProjectStatusCounts()
{
    return Bound(u"select PrID, Status, COUNT(ID) from kova.REPORTS group by PrID, Status"_s, {});
}

KovaQueryPtr TKovaReportStats::OpenAreaStatusCounts()
{
    return Bound(u"select AreaID, Status, COUNT(ID) from kova.REPORTS group by AreaID, Status"_s, {});
}

KovaQueryPtr TKovaReportStats::OpenTypeStatusCounts()
{
    return Bound(u"select RepTypID, Status, COUNT(ID) from kova.REPORTS group by RepTypID, Status"_s, {});
}

// The area type is not stored with the event, so it is reached through the event's area.
KovaQueryPtr TKovaReportStats::OpenAreaTypeStatusCounts()
{
    return Bound(u"select a.ArTypeID, r.Status, COUNT(r.ID) from kova.REPORTS r join kova.AREAS a on r.AreaID=a.ID "
                 "group by a.ArTypeID, r.Status"_s,
                 {});
}

KovaQueryPtr TKovaReportStats::OpenFormFieldList()
{
    // The type conditions leave out the forms without a field, so a plain
    // join gives the rows a right join would.
    return Bound(u"select FORMS.ID, FORMS.Name, FMFIELDS.ID, FMFIELDS.Caption, FMFIELDS.FdType "
                 "from kova.FMFIELDS FMFIELDS join kova.FORMS FORMS on (FMFIELDS.FormID=FORMS.ID and "
                 "FMFIELDS.VerID=FORMS.VerID) where FMFIELDS.FdType<>? and FMFIELDS.FdType<>? "
                 "order by FORMS.Name, FMFIELDS.Caption"_s,
                 {ReportStatsLabelField, ReportStatsMemoField});
}

// After TKovaReports::SetReportType has given an event another form, the values stored for the
// former form's fields no longer meet the join and drop out.
KovaQueryPtr TKovaReportStats::OpenAllFieldValues()
{
    // A value belongs to its own event: joined by the event as well as by
    // the event's form version.
    return Bound(u"select r.ID, ff.Caption, ff.FdType, ff.DefValue, rf.ValInt, rf.ValStr, rf.ValFloat, rf.ValDate "
                 "from kova.RPFIELDS rf join kova.FMFIELDS ff on (rf.FieldID=ff.ID) "
                 "join kova.REPORTS r on (r.ID=rf.RpID and ff.FormID=r.FormID and ff.VerID=r.FmVer) "
                 "where ff.FdType<>? and ff.FdType<>? order by r.ID, ff.Caption"_s,
                 {ReportStatsLabelField, ReportStatsMemoField});
}

KovaQueryPtr TKovaReportStats::OpenWorkLog(const std::vector<int>& userIds, bool summed, const QDate& from,
                                           const QDate& to)
{
    // One `?` is written for each user, and the values gather in the same order with the two dates
    // behind them. For the users 4 and 9 the text has "in (?, ?)", and the dates become parameters
    // 3 and 4.
    QString users;
    std::vector<TKovaSqlValue> values;
    for (int userId : userIds) {
        users += users.isEmpty() ? u"?"_s : u", ?"_s;
        values.push_back(userId);
    }
    values.push_back(from.startOfDay());
    // The end is the midnight after the last day, compared with `<`. With both dates on 5 March
    // the range runs from 5 March 00:00 up to but not including 6 March 00:00, so the last moments
    // of the day are not lost.
    values.push_back(to.addDays(1).startOfDay());
    const QString tables = u" from kova.RPTRACK t join kova.REPORTS r on (r.ID=t.RpID) "
                           "join kova.PROJECTS p on (p.ID=r.PrID) where t.UserID in ("_s +
                           (users.isEmpty() ? u"?"_s : users) + u") and t.Modified>=? and t.Modified<?"_s;
    QString sql;
    // Both texts select the same nine columns in the same order, so readers and column forms need
    // not know which one ran. The grouped text has to repeat each column that is not aggregated.
    if (summed)
        sql = u"select r.ID, r.Subject, p.Name, t.UserID, Max(t.Modified), Sum(t.Minute), r.Status, r.OwnerID, "
              "r.RepTypID"_s +
              tables + u" group by r.ID, r.Subject, p.Name, t.UserID, r.Status, r.OwnerID, r.RepTypID"_s;
    else
        sql = u"select r.ID, r.Subject, p.Name, t.UserID, t.Modified, t.Minute, r.Status, r.OwnerID, r.RepTypID"_s +
              tables;
    KovaQueryPtr query = dm_.GetQuery(sql);
    query->SetColumnForms("issitiiii");
    int next = 1;
    // An empty list leaves one `?` in the brackets, because "in ()" is not standard SQL. The null
    // takes parameter 1, and the dates move to 2 and 3.
    if (userIds.empty())
        query->BindNull(next++);  // "in (null)" holds for no row
    BindSqlValues(*query, values, next);
    return query;
}

// The day expression stands in the select list, the condition, the grouping and the order, and has
// to be the same text in all of them.
KovaQueryPtr TKovaReportStats::OpenDailyWork(bool byDay, const QDate& from, const QDate& to)
{
    const QString day = DayOfTimeStamp(engine::SqlDialectOf(QFile::encodeName(dm_.InstallationRoot()).toStdString()),
                                       u"t.Modified"_s);
    // The period and the groups in the terms of the work-day key
    // (KovaWorkDayKey), so that the store reads the key alone and groups it
    // in its order; by user, it sorts the sums.
    KovaQueryPtr query = dm_.GetQuery(u"select t.UserID, "_s + day + u" as nap, sum(t.Minute) as Minutes "
                                      "from kova.RPTRACK t where "_s +
                                      day + u">=? and "_s + day + u"<=? group by "_s + day + u", t.UserID order by "_s +
                                      (byDay ? day + u", t.UserID"_s : u"t.UserID, "_s + day));
    query->SetColumnForms("iti");
    // The days are compared as ISO text, which sorts like the dates themselves. The last day is
    // therefore included with `<=`, and no day is added as in the other periods.
    query->BindText(1, from.toString(Qt::ISODate));
    query->BindText(2, to.toString(Qt::ISODate));
    return query;
}

// A user without work in the period has no row, not a row with 0.
KovaQueryPtr TKovaReportStats::OpenUserWorkTotals(const QDate& from, const QDate& to)
{
    return Bound(u"select t.UserID, sum(t.Minute) from kova.RPTRACK t where t.Modified>=? and t.Modified<? "
                 "group by t.UserID"_s,
                 {from.startOfDay(), to.addDays(1).startOfDay()});
}

// One row per version made in the period, not per event, so an event's own columns repeat. The
// versions of one event stand together but in no set order among themselves.
KovaQueryPtr TKovaReportStats::OpenProjectWorkLog(int projectId, const QDate& from, const QDate& to)
{
    return Bound(u"select r.ID, t.VerID, r.AreaID, a.Name, r.OwnerID, r.Created, r.Subject, t.Modified, t.UserID, "
                 "t.Minute from kova.REPORTS r, kova.RPTRACK t, kova.AREAS a where r.PrID=? and r.ID=t.RpID and "
                 "t.Modified>=? and t.Modified<? and r.AreaID=a.ID order by r.ID"_s,
                 {projectId, from.startOfDay(), to.addDays(1).startOfDay()});
}

} // namespace kova::data
