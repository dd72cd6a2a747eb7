#include "tools/kova/data/KovaReportLists.h"

#include "tools/kova/data/KovaCaches.h"
#include "tools/kova/data/KovaConstants.h"
#include "tools/kova/data/KovaProjects.h"
#include "tools/kova/data/KovaRights.h"
#include "tools/kova/data/TKovaDM.h"

namespace kova::data {

namespace {

using namespace Qt::StringLiterals;

// Event statuses the conditions name.
constexpr int ReportListsActive = 0;
constexpr int ReportListsDeleted = 1;
constexpr int ReportListsClosed = 2;
constexpr int ReportListsReactivated = 4;
constexpr int ReportListsReopened = 5;

const QString ReportListsColumns =
    u"r.ID, r.Subject, r.Status, t.Priority, t.AssignID, t.DueDate, r.RepTypID, r.OwnerID, r.Created, "
    "t.Modified, t.UserID, f.FlagType, r.AreaID, a.PrvIndex, r.PrID, pr.Name, ar.Name"_s;
// The marker is the given user's, the area privilege always the current
// user's: the one who looks at the list.
const QString ReportListsTables =
    u"kova.RPTRACK t, kova.REPORTS r left outer join kova.FLAGS f on (r.ID=f.RpID and f.UserID=?) "
    "left outer join kova.RTAREA a on (r.AreaID=a.AreaID and a.UserID=?) "
    "join kova.PROJECTS pr on (r.PrID=pr.ID) join kova.AREAS ar on (r.AreaID=ar.ID)"_s;
const QString ReportListsReadMarkJoin =
    u" left outer join kova.SHREPORT s on (r.ID=s.RpID and r.VerID=s.VerID and s.UserID=?) "_s;
const QString ReportListsCurrentVersion = u"t.RpID=r.ID and t.VerID=r.VerID"_s;

// What a list adds to the statement's fixed columns.
enum class ReportListsMarks { Plain, ReadMark, ReadMarkMinutes };

const QString& ReportListsViewNotSelectable()
{
    static const QString text =
        u"Ebben a nézetben nem választható az összes esemény\rmegjelenítése szűrés nélkül"_s;
    return text;
}

}  // namespace

const QStringList& ReportStatusGroupCaptions()
{
    static const QStringList captions{u"Aktív (Újraaktivált, újranyitott)"_s, u"Törölt"_s, u"Lezárt"_s,
                                      u"Megoldott"_s};
    return captions;
}

int BindSqlValues(TKovaQuery& query, const std::vector<TKovaSqlValue>& values, int first)
{
    int index = first;
    for (const TKovaSqlValue& value : values) {
        if (const int* number = std::get_if<int>(&value))
            query.BindInt(index, *number);
        else
            query.BindDateTime(index, std::get<QDateTime>(value));
        ++index;
    }
    return index;
}

// The seven parts of a list statement but its fixed columns and tables:
// "select <columns><marks> from <tables><joins> where <own><rest><closing>".
struct TKovaReportLists::TListParts {
    ReportListsMarks Marks = ReportListsMarks::ReadMark;
    int MarkerUser = -1;
    TKovaSqlPart Joins;
    TKovaSqlPart Own;
    TKovaSqlPart Rest;
    TKovaSqlPart Closing;

    void AddOwn(const QString& text, std::vector<TKovaSqlValue> values = {})
    {
        Own.Text += text;
        Own.Values.insert(Own.Values.end(), values.begin(), values.end());
    }
};

TKovaReportLists::TKovaReportLists(TKovaDM& dm, TKovaCaches& caches) : dm_(dm), caches_(caches) {}

TKovaSqlPart TKovaReportLists::GetBaseCondition() const
{
    TKovaSqlPart base{u"r.Status<>? and "_s + ReportListsCurrentVersion, {ReportListsDeleted}};
    if (!dm_.ShowClosed) {
        base.Text += u" and r.Status<>?"_s;
        base.Values.push_back(ReportListsClosed);
    }
    return base;
}

bool TKovaReportLists::IsVisibleRow(const std::optional<int>& prvIndex) const
{
    return IsAreaVisible(prvIndex, dm_.Settings.Lathatosag);
}

TKovaReportLists::TListParts TKovaReportLists::ReadMarkList() const
{
    TListParts parts;
    parts.MarkerUser = dm_.CurrentUserID;
    parts.Joins = {ReportListsReadMarkJoin, {dm_.CurrentUserID}};
    parts.Rest = GetBaseCondition();
    return parts;
}

TKovaReportLists::TListParts TKovaReportLists::PlainList() const
{
    TListParts parts = ReadMarkList();
    parts.Marks = ReportListsMarks::Plain;
    parts.Joins = {};
    return parts;
}

void TKovaReportLists::AddPartnerFilter(TListParts& parts, const QString& partner)
{
    if (!partner.isEmpty())
        parts.AddOwn(u"r.PrID=? and "_s, {TKovaProjects(dm_).GetPartnerProjectID(partner)});
}

void TKovaReportLists::CheckAreaAccess(int areaId)
{
    if (!TKovaRights(dm_).CanAccessArea(areaId, -1))
        throw EKovaException(u"Hozzáférés megtagadva"_s);
}

TKovaReportRows TKovaReportLists::Run(const TListParts& parts)
{
    QString marks;
    if (parts.Marks == ReportListsMarks::ReadMark)
        marks = u", s.VerID "_s;
    else if (parts.Marks == ReportListsMarks::ReadMarkMinutes)
        marks = u", s.VerID , w.Minutes "_s;
    // A version above the user's visibility level hides its event.
    const QString sql = u"select "_s + ReportListsColumns + marks + u" from "_s + ReportListsTables +
                        parts.Joins.Text + u" where "_s + parts.Own.Text + parts.Rest.Text +
                        u" and t.Level<=?"_s + parts.Closing.Text;
    KovaQueryPtr query = dm_.GetQuery(sql);
    int next = BindSqlValues(*query, {parts.MarkerUser, dm_.CurrentUserID});
    next = BindSqlValues(*query, parts.Joins.Values, next);
    next = BindSqlValues(*query, parts.Own.Values, next);
    next = BindSqlValues(*query, parts.Rest.Values, next);
    next = BindSqlValues(*query, {dm_.VisibilityLevel}, next);
    BindSqlValues(*query, parts.Closing.Values, next);

    query->Open();
    TKovaReportRows rows;
    rows.reserve(size_t(query->RecordCount()));
    for (; !query->Eof(); query->Next()) {
        std::optional<int> prvIndex;
        if (!query->IsNull(13))
            prvIndex = query->Int(13);
        if (!IsVisibleRow(prvIndex))
            continue;
        TKovaReportRow row;
        row.ID = query->Int(0);
        row.Subject = query->Text(1);
        row.Status = query->Int(2);
        row.Priority = query->Int(3);
        row.AssignID = query->Int(4);
        row.DueDate = query->DateTime(5);
        row.RepTypID = query->Int(6);
        row.OwnerID = query->Int(7);
        row.Created = query->DateTime(8);
        row.Modified = query->DateTime(9);
        row.UserID = query->Int(10);
        if (!query->IsNull(11))
            row.FlagType = query->Int(11);
        row.AreaID = query->Int(12);
        row.PrvIndex = prvIndex;
        row.PrID = query->Int(14);
        row.ProjectName = query->Text(15);
        row.AreaName = query->Text(16);
        row.ReadMarked = parts.Marks != ReportListsMarks::Plain;
        if (row.ReadMarked)
            row.Read = !query->IsNull(17);
        if (parts.Marks == ReportListsMarks::ReadMarkMinutes)
            row.Minutes = query->Int(18);
        rows.push_back(std::move(row));
    }
    query->Close();
    return rows;
}

// Event lists

TKovaReportRows TKovaReportLists::OpenOwnedReports(int userId, const QString& partner)
{
    TListParts parts = ReadMarkList();
    parts.AddOwn(u"r.OwnerID=? and "_s, {userId});
    AddPartnerFilter(parts, partner);
    return Run(parts);
}

TKovaReportRows TKovaReportLists::OpenOwnedReportsPlain(int userId, const QString& partner)
{
    TListParts parts = PlainList();
    parts.AddOwn(u"r.OwnerID=? and "_s, {userId});
    AddPartnerFilter(parts, partner);
    return Run(parts);
}

TKovaReportRows TKovaReportLists::OpenAssignedReports(int userId, const QString& partner, bool activeOnly)
{
    TListParts parts = ReadMarkList();
    parts.AddOwn(u"r.AssignID=? and "_s, {userId});
    if (activeOnly)
        parts.AddOwn(u"(r.Status=? or r.Status=? or r.Status=?) and "_s,
                     {ReportListsActive, ReportListsReactivated, ReportListsReopened});
    AddPartnerFilter(parts, partner);
    return Run(parts);
}

TKovaReportRows TKovaReportLists::OpenAssignedReportsPlain(int userId, const QString& partner)
{
    TListParts parts = PlainList();
    parts.AddOwn(u"r.AssignID=? and "_s, {userId});
    AddPartnerFilter(parts, partner);
    return Run(parts);
}

TKovaReportRows TKovaReportLists::OpenMyDatedReports(const QString& partner)
{
    TListParts parts = ReadMarkList();
    parts.AddOwn(u"r.AssignID=? and t.DueDate>? and "_s, {dm_.CurrentUserID, NoDate()});
    AddPartnerFilter(parts, partner);
    return Run(parts);
}

TKovaReportRows TKovaReportLists::OpenMyFlaggedReports(const QString& partner)
{
    TListParts parts = ReadMarkList();
    parts.AddOwn(u"r.AssignID=? and f.FlagType<>? and "_s, {dm_.CurrentUserID, -1});
    AddPartnerFilter(parts, partner);
    return Run(parts);
}

TKovaReportRows TKovaReportLists::OpenMyImportantReports(const QString& partner)
{
    TListParts parts = ReadMarkList();
    parts.AddOwn(u"r.AssignID=? and t.Priority=? and "_s, {dm_.CurrentUserID, 2});
    AddPartnerFilter(parts, partner);
    return Run(parts);
}

TKovaReportRows TKovaReportLists::OpenUnreadReports(const QString& partner)
{
    TListParts parts = ReadMarkList();
    parts.AddOwn(u"r.AssignID=? and "_s, {dm_.CurrentUserID});
    AddPartnerFilter(parts, partner);
    parts.Rest = {u"r.Status<>? and "_s + ReportListsCurrentVersion, {ReportListsDeleted}};
    parts.Closing = {u" and s.VerID is null"_s, {}};
    return Run(parts);
}

TKovaReportRows TKovaReportLists::OpenClosedUnreadReports(int userId, const QString& partner)
{
    TListParts parts = ReadMarkList();
    parts.AddOwn(u"r.AssignID=? and r.Status=? and "_s, {userId, ReportListsClosed});
    AddPartnerFilter(parts, partner);
    parts.Rest = {u"r.Status<>? and "_s + ReportListsCurrentVersion, {ReportListsDeleted}};
    parts.Closing = {u" and s.VerID is null"_s, {}};
    return Run(parts);
}

TKovaReportRows TKovaReportLists::OpenMineOrAssignedReports(int userId, const QString& partner)
{
    TListParts parts = ReadMarkList();
    parts.AddOwn(u"(r.AssignID=? or r.OwnerID=?) and "_s, {userId, userId});
    AddPartnerFilter(parts, partner);
    return Run(parts);
}

TKovaReportRows TKovaReportLists::OpenNotifiedReports(int userId, const QString& partner)
{
    TListParts parts = ReadMarkList();
    parts.Joins.Text += u"left outer join kova.RPNOTIFY n on (r.ID=n.RpID) "_s;
    parts.AddOwn(u"(n.UserID=?) and "_s, {userId});
    AddPartnerFilter(parts, partner);
    return Run(parts);
}

TKovaReportRows TKovaReportLists::OpenTaskReports()
{
    TListParts parts = ReadMarkList();
    parts.Closing = {u" and r.TaskID=?"_s, {dm_.TaskFilterID}};
    return Run(parts);
}

TKovaReportRows TKovaReportLists::OpenDocumentReports()
{
    TListParts parts = ReadMarkList();
    parts.Closing = {u" and r.DocID=?"_s, {dm_.DocFilterID}};
    return Run(parts);
}

TKovaReportRows TKovaReportLists::OpenTodayWorkedReports(int userId)
{
    const int user = userId == -1 ? dm_.CurrentUserID : userId;
    TListParts parts = ReadMarkList();
    parts.Marks = ReportListsMarks::ReadMarkMinutes;
    parts.MarkerUser = user;
    parts.Joins = {ReportListsReadMarkJoin + u" join kova.vWorktimes w on (w.RpID=r.ID and w.UserID=?)"_s,
                   {user, user}};
    parts.Closing = {u" and t.Modified>?"_s, {QDate::currentDate().startOfDay()}};
    return Run(parts);
}

TKovaReportRows TKovaReportLists::OpenCreatedReports(const QString& partner, const QDateTime& from,
                                                     const QDateTime& to)
{
    TListParts parts = PlainList();
    parts.AddOwn(u"r.Created>=? and r.Created<? and "_s, {from, to});
    AddPartnerFilter(parts, partner);
    return Run(parts);
}

TKovaReportRows TKovaReportLists::OpenModifiedReports(const QString& partner, const QDateTime& from,
                                                      const QDateTime& to)
{
    TListParts parts = PlainList();
    parts.AddOwn(u"t.Modified>=? and t.Modified<? and "_s, {from, to});
    AddPartnerFilter(parts, partner);
    return Run(parts);
}

TKovaReportRows TKovaReportLists::OpenDueReports(const QString& partner, const QDateTime& from, const QDateTime& to)
{
    TListParts parts = PlainList();
    const bool fromNone = !from.isValid() || from == NoDate();
    const bool toNone = !to.isValid() || to == NoDate();
    if (fromNone && toNone)
        parts.AddOwn(u"t.DueDate=? and "_s, {NoDate()});
    else if (!fromNone)
        parts.AddOwn(u"t.DueDate>=? and t.DueDate<? and "_s, {from, to});
    else
        parts.AddOwn(u"t.DueDate>? and t.DueDate<? and "_s, {NoDate(), to});
    AddPartnerFilter(parts, partner);
    return Run(parts);
}

TKovaReportRows TKovaReportLists::OpenMarkedReports(int markerPosition, const QString& partner)
{
    TListParts parts = PlainList();
    if (markerPosition == 0)
        parts.AddOwn(u"(f.FlagType is null or f.FlagType=?) and "_s, {-1});
    else
        parts.AddOwn(u"f.FlagType=? and "_s, {markerPosition - 1});
    AddPartnerFilter(parts, partner);
    return Run(parts);
}

TKovaReportRows TKovaReportLists::OpenPriorityReports(int priority, const QString& partner)
{
    TListParts parts = PlainList();
    parts.AddOwn(u"t.Priority=? and "_s, {priority});
    AddPartnerFilter(parts, partner);
    return Run(parts);
}

TKovaReportRows TKovaReportLists::OpenTypeReports(int reportTypeId, const QString& partner)
{
    TListParts parts = PlainList();
    parts.AddOwn(u"r.RepTypID=? and "_s, {reportTypeId});
    AddPartnerFilter(parts, partner);
    return Run(parts);
}

TKovaReportRows TKovaReportLists::OpenStatusReports(int status, const QString& partner)
{
    TListParts parts = PlainList();
    if (status == ReportListsActive)
        parts.AddOwn(u"(r.Status=? or r.Status=? or r.Status=?) and "_s,
                     {ReportListsActive, ReportListsReactivated, ReportListsReopened});
    else
        parts.AddOwn(u"r.Status=? and "_s, {status});
    AddPartnerFilter(parts, partner);
    parts.Rest = {ReportListsCurrentVersion, {}};
    return Run(parts);
}

TKovaReportRows TKovaReportLists::OpenPartnerReports(const QString& partner)
{
    TListParts parts = PlainList();
    if (!partner.isEmpty())
        parts.AddOwn(u"r.PrID=? and "_s, {TKovaProjects(dm_).FindPartnerProject(partner)});
    return Run(parts);
}

TKovaReportRows TKovaReportLists::OpenProjectReports(int projectId)
{
    TListParts parts = PlainList();
    parts.AddOwn(u"r.PrID=? and "_s, {projectId});
    return Run(parts);
}

TKovaReportRows TKovaReportLists::OpenAreaReports(int areaId)
{
    CheckAreaAccess(areaId);
    TListParts parts = PlainList();
    parts.AddOwn(u"r.AreaID=? and "_s, {areaId});
    return Run(parts);
}

TKovaReportRows TKovaReportLists::OpenReportRow(int reportId)
{
    TListParts parts = PlainList();
    parts.AddOwn(u"r.ID=? and "_s, {reportId});
    return Run(parts);
}

TKovaReportRows TKovaReportLists::OpenDeletedReports(const QString& partner)
{
    TListParts parts = PlainList();
    AddPartnerFilter(parts, partner);
    parts.Rest = {u"r.Status=? and "_s + ReportListsCurrentVersion, {ReportListsDeleted}};
    return Run(parts);
}

KovaQueryPtr TKovaReportLists::OpenAreaReportBrief(int areaId)
{
    CheckAreaAccess(areaId);
    KovaQueryPtr query = dm_.GetQuery(
        u"select r.ID, r.Subject, r.Status, t.Priority, r.AssignID, t.DueDate, r.RepTypID "
        "from kova.REPORTS r, kova.RPTRACK t where r.AreaID=? and r.Status<>? and r.ID=t.RpID and "
        "r.VerID=t.VerID and t.Level<=? order by r.Subject"_s);
    BindSqlValues(*query, {areaId, ReportListsDeleted, dm_.VisibilityLevel});
    return query;
}

// The views

TKovaViewLevel TKovaReportLists::OpenReportView(int viewCode, const QString& partner, int projectId)
{
    TKovaViewLevel level;
    switch (viewCode) {
    case 0:
    case 1: level.Query = TKovaProjects(dm_).OpenProjects(-1, projectId, partner); break;
    case 3:
    case 4: level.Query = caches_.Users.OpenLoginUsers(); break;
    case 5: level.Groups = caches_.Temp.NamesDataSet(ReportStatusGroupCaptions(), 3, false); break;
    case 6: level.Groups = caches_.Temp.NamesDataSet(MarkerCaptions(), 7, false); break;
    case 7:
    case 8: level.Groups = caches_.Temp.DateGroupsDataSet(false); break;
    case 9: level.Groups = caches_.Temp.DateGroupsDataSet(true); break;
    case 10: level.Groups = caches_.Temp.NamesDataSet(PriorityCaptions(), 2, false); break;
    case 11: level.Groups = caches_.Temp.ReportTypesDataSet(); break;
    case 12: level.Reports = OpenOwnedReports(dm_.CurrentUserID, partner); break;
    case 13: level.Reports = OpenAssignedReports(dm_.CurrentUserID, partner, false); break;
    case 14: level.Reports = OpenPartnerReports(partner); break;
    case 15: level.Reports = OpenDeletedReports(partner); break;
    case 16: level.Reports = OpenUnreadReports(partner); break;
    case 17: level.Reports = OpenMyFlaggedReports(partner); break;
    case 18: level.Reports = OpenMyImportantReports(partner); break;
    case 19: level.Reports = OpenMyDatedReports(partner); break;
    case 20: level.Reports = OpenAssignedReports(dm_.CurrentUserID, partner, true); break;
    case 21: level.Reports = OpenClosedUnreadReports(dm_.CurrentUserID, partner); break;
    case 22: level.Reports = OpenMineOrAssignedReports(dm_.CurrentUserID, partner); break;
    case 23: level.Reports = OpenNotifiedReports(dm_.CurrentUserID, partner); break;
    case 24: level.Reports = OpenTaskReports(); break;
    case 25: level.Reports = OpenAssignedReports(dm_.ViewUserID, partner, false); break;
    case 26: level.Reports = OpenTodayWorkedReports(dm_.ViewUserID); break;
    case 27: level.Reports = OpenDocumentReports(); break;
    default: throw EKovaException(ReportListsViewNotSelectable());
    }
    return level;
}

}  // namespace kova::data
