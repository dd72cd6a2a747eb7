/*
 * Creates, changes and reads events over two tables: REPORTS holds one row per event, RPTRACK one
 * row per version with its notes, priority, due date and minutes. REPORTS.VerID names the current
 * version, and the reads of a whole event join on it. A new version takes two steps,
 * AddReportVersion to store it and SetReportCurrentVersion to make it current; SetReportPriority
 * shows both inside one verb. Reads of a single event raise when it is missing, while updates of a
 * missing event change nothing. The Open methods return bound queries that the caller opens and
 * closes.
 */
#include "tools/kova/data/KovaReports.h"

#include "tools/kova/data/KovaCaches.h"
#include "tools/kova/data/KovaConstants.h"
#include "tools/kova/data/KovaForms.h"
#include "tools/kova/data/KovaNotify.h"
#include "tools/kova/data/KovaReportMarks.h"
#include "tools/kova/data/KovaRights.h"
#include "tools/kova/data/KovaTextBlob.h"
#include "tools/kova/data/TKovaDM.h"

namespace kova::data {

TKovaReports::TKovaReports(TKovaDM& dm, TKovaCaches& caches) : dm_(dm), caches_(caches) {}

// Creating and changing events

int TKovaReports::InsertReport(int projectId, int areaId, int versionId, const QString& subject, int reportTypeId,
                               int formId, int formVersion, int messageId, int assignId, int taskId, int docId)
{
    // Parameter 1, the ID, stays open for ExecInsertNewID at the end. No version row is made here:
    // versionId is stored as given, and GetReport finds the event only once RPTRACK has a row with
    // that number.
    KovaQueryPtr insert = dm_.GetQuery(QStringLiteral(
        "INSERT INTO kova.REPORTS (ID, PrID, AreaID, VerID, OwnerID, Created, Subject, RepTypID, FormID, FmVer, "
        "Status, MsgID, AssignID, TaskID, DocID) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    insert->BindInt(2, projectId);
    insert->BindInt(3, areaId);
    insert->BindInt(4, versionId);
    insert->BindInt(5, dm_.CurrentUserID);
    insert->BindDateTime(6, QDateTime::currentDateTime());
    insert->BindText(7, subject);
    insert->BindInt(8, reportTypeId);
    insert->BindInt(9, formId);
    insert->BindInt(10, formVersion);
    insert->BindInt(11, ReportActive);
    insert->BindInt(12, messageId);
    insert->BindInt(13, assignId);
    insert->BindInt(14, taskId);
    insert->BindInt(15, docId);
    return dm_.ExecInsertNewID(*insert, KovaTable::REPORTS, 1);
}

// Stores the version with its board entry and its notices, but leaves REPORTS as it is. Until the
// caller passes the returned number to SetReportCurrentVersion, the event still shows its former
// version.
int TKovaReports::AddReportVersion(int reportId, const TReportVersionInput& version)
{
    // Tested before the verb begins, so a refused assignee leaves no version number taken and
    // nothing stored.
    if (!TKovaRights(dm_).CanAccessArea(version.AreaID, version.AssignID))
        throw EKovaException(
            QStringLiteral("A megadott felhasználó (%1) nem lehet az adott terület eseményeinek felelőse")
                .arg(caches_.Users.GetUserName(version.AssignID)));
    int versionId = 0;
    dm_.RunVerb([&] {
        // Read once, so that the version and its board entry carry exactly the same time.
        const QDateTime now = QDateTime::currentDateTime();
        // The number is taken in the same verb as the insert that uses it, so the two stand or
        // fall together.
        versionId = dm_.NextReportVersion(reportId);
        KovaQueryPtr insert = dm_.GetQuery(QStringLiteral(
            "INSERT INTO kova.RPTRACK (RpID, VerID, Modified, UserID, Notes, ActType, Priority, AssignID, DueDate, "
            "Minute, Level) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        insert->BindInt(1, reportId);
        insert->BindInt(2, versionId);
        insert->BindDateTime(3, now);
        insert->BindInt(4, dm_.CurrentUserID);
        insert->BindBlob(5, TextBlob(version.Notes));
        insert->BindInt(6, version.ActType);
        insert->BindInt(7, version.Priority);
        insert->BindInt(8, version.AssignID);
        // An invalid date is stored as the NoDate value and not as null, which is how the list of
        // due events recognises an undated one. The notice below gets the date as the caller gave
        // it.
        insert->BindDateTime(9, version.DueDate.isValid() ? version.DueDate : NoDate());
        insert->BindInt(10, version.Minute);
        insert->BindInt(11, version.Level);
        insert->Exec();
        // The board entry needs the version number, so it follows the insert. Its notes stay
        // empty; the text of the change is kept in the version alone.
        InsertBoardEntry(now, dm_.CurrentUserID, ReportActionName(version.ActType), version.Subject, QString(),
                         reportId, versionId, version.AreaID);
        // Queued inside the verb, so the notices belong to the same unit of work as the version
        // they tell about.
        QueueVersionNotices(dm_, caches_,
                            {reportId, versionId, version.ActType, version.NotifySelf, version.AreaID, version.Notes,
                             version.Subject, version.DueDate, version.AssignID, version.Priority});
    });
    return versionId;
}

// REPORTS.AssignID repeats the assignee of the current version, so that the searches by assignee
// need not join RPTRACK. Both columns change in one statement; setting VerID alone would leave the
// event under the former assignee.
void TKovaReports::SetReportCurrentVersion(int reportId, int versionId, int assignId)
{
    KovaQueryPtr update = dm_.GetQuery(QStringLiteral("UPDATE kova.REPORTS SET VerID = ?, AssignID = ? WHERE ID = ?"));
    update->BindInt(1, versionId);
    update->BindInt(2, assignId);
    update->BindInt(3, reportId);
    update->Exec();
}

void TKovaReports::SetReportStatus(int reportId, int status)
{
    SetReportInt("Status", reportId, status);
}

// Only the status changes. The row, its versions and its marks stay, which is what lets
// RestoreReport bring the event back.
void TKovaReports::DeleteReport(int reportId)
{
    SetReportStatus(reportId, ReportDeleted);
}

// The status before the deletion is not kept anywhere, so the event comes back as active even if
// it had been closed.
void TKovaReports::RestoreReport(int reportId)
{
    SetReportStatus(reportId, ReportActive);
}

void TKovaReports::SetReportSubject(int reportId, const QString& subject)
{
    KovaQueryPtr update = dm_.GetQuery(QStringLiteral("UPDATE kova.REPORTS SET Subject = ? WHERE ID = ?"));
    update->BindText(1, subject);
    update->BindInt(2, reportId);
    update->Exec();
}

// Project and area change in one statement, so no reader meets the new project with the old area.
// The pair is stored as given, and no version records the move.
void TKovaReports::MoveReport(int reportId, int projectId, int areaId)
{
    KovaQueryPtr update = dm_.GetQuery(QStringLiteral("UPDATE kova.REPORTS SET PrID = ?, AreaID = ? WHERE ID = ?"));
    update->BindInt(1, projectId);
    update->BindInt(2, areaId);
    update->BindInt(3, reportId);
    update->Exec();
}

// The type decides the form, so the type, the form and the form's version are written together.
// Field values already stored are not touched; they stay tied to the fields of the form they were
// entered in.
void TKovaReports::SetReportType(int reportId, int reportTypeId)
{
    const int formId = caches_.Types.GetReportTypeFormID(reportTypeId);
    const int formVersion = TKovaForms(dm_, caches_).GetFormVersion(formId);
    KovaQueryPtr update =
        dm_.GetQuery(QStringLiteral("UPDATE kova.REPORTS SET RepTypID = ?, FormID = ?, FmVer = ? WHERE ID = ?"));
    update->BindInt(1, reportTypeId);
    update->BindInt(2, formId);
    update->BindInt(3, formVersion);
    update->BindInt(4, reportId);
    update->Exec();
}

// The priority belongs to a version, so changing it means adding one. Assignee, due date, subject
// and area are copied from the current state, because the new version replaces the old one as a
// whole: a due date left out would be lost.
void TKovaReports::SetReportPriority(int reportId, int priority)
{
    // Reading, adding and switching share one verb, with AddReportVersion running its own inside
    // it. If the last step failed outside a common verb, a version would exist that the event does
    // not point to.
    dm_.RunVerb([&] {
        const TReportSummary current = GetReportSummary(reportId);
        TReportVersionInput version;
        version.ActType = 2;
        version.Priority = priority;
        version.AssignID = current.AssignID;
        version.DueDate = current.DueDate;
        version.Subject = current.Subject;
        // Minutes and notes are deliberately absent from the copy. Work time is summed over all
        // versions, so 30 minutes carried over would count as 60.
        version.AreaID = current.AreaID;
        const int versionId = AddReportVersion(reportId, version);
        SetReportCurrentVersion(reportId, versionId, current.AssignID);
    });
}

// Moves the ownership of events in every status. Assignments and the authors of versions stay with
// the old user.
void TKovaReports::TransferReportOwner(int oldUserId, int newUserId)
{
    KovaQueryPtr update = dm_.GetQuery(QStringLiteral("UPDATE kova.REPORTS SET OwnerID = ? WHERE OwnerID = ?"));
    update->BindInt(1, newUserId);
    update->BindInt(2, oldUserId);
    update->Exec();
}

// Reading events

KovaQueryPtr TKovaReports::GetReportRow(const QString& sql, int reportId)
{
    // The event's ID has to be the only `?` of the statement. On success the query is returned
    // open on its first row, and the caller reads and closes it; for a missing event it is closed
    // here before the exception leaves the method.
    KovaQueryPtr query = dm_.GetQuery(sql);
    query->BindInt(1, reportId);
    query->Open();
    if (query->Eof()) {
        query->Close();
        RaiseNotFound(KovaRecord::Report, reportId);
    }
    return query;
}

// Both tables have an AssignID, so that column needs its prefix. The plain join means that an
// event whose current version has no row in RPTRACK is raised as not found, just like a missing
// one.
TReportRecord TKovaReports::GetReport(int reportId)
{
    KovaQueryPtr query = GetReportRow(
        QStringLiteral("SELECT PrID, AreaID, OwnerID, Subject, RepTypID, Status, Notes, Priority, r.AssignID, DueDate, "
                       "FormID, FmVer, MsgID, TaskID, DocID FROM kova.REPORTS r JOIN kova.RPTRACK t "
                       "ON t.RpID = r.ID AND t.VerID = r.VerID WHERE r.ID = ?"),
        reportId);
    TReportRecord report;
    report.PrID = query->Int(0);
    report.AreaID = query->Int(1);
    report.OwnerID = query->Int(2);
    report.Subject = query->Text(3);
    report.RepTypID = query->Int(4);
    report.Status = query->Int(5);
    report.Notes = TextOfBlob(query->Blob(6));
    report.Priority = query->Int(7);
    report.AssignID = query->Int(8);
    report.DueDate = query->DateTime(9);
    report.FormID = query->Int(10);
    report.FmVer = query->Int(11);
    report.MsgID = query->Int(12);
    report.TaskID = query->Int(13);
    report.DocID = query->Int(14);
    // Closed before the marker is read, since that runs a statement of its own.
    query->Close();
    report.Flag = TKovaReportMarks(dm_).GetReportFlag(reportId);
    return report;
}

// Uses the same join as GetReport but skips the notes and the marker, so it costs one statement
// and reads no blob. Minute is that of the current version alone, not the event's total.
TReportSummary TKovaReports::GetReportSummary(int reportId)
{
    KovaQueryPtr query =
        GetReportRow(QStringLiteral("SELECT PrID, AreaID, Subject, RepTypID, Status, Priority, r.AssignID, DueDate, "
                                    "Minute FROM kova.REPORTS r JOIN kova.RPTRACK t "
                                    "ON t.RpID = r.ID AND t.VerID = r.VerID WHERE r.ID = ?"),
                     reportId);
    TReportSummary summary;
    summary.PrID = query->Int(0);
    summary.AreaID = query->Int(1);
    summary.Subject = query->Text(2);
    summary.RepTypID = query->Int(3);
    summary.Status = query->Int(4);
    summary.Priority = query->Int(5);
    summary.AssignID = query->Int(6);
    summary.DueDate = query->DateTime(7);
    summary.Minute = query->Int(8);
    query->Close();
    return summary;
}

TReportLocation TKovaReports::GetReportLocation(int reportId)
{
    KovaQueryPtr query = GetReportRow(QStringLiteral("SELECT PrID, AreaID FROM kova.REPORTS WHERE ID = ?"), reportId);
    const TReportLocation location{query->Int(0), query->Int(1)};
    query->Close();
    return location;
}

// A column name cannot be bound as a value, so it goes into the text. The callers in this class
// pass fixed names; text from a user must not reach this parameter.
int TKovaReports::GetReportInt(const char* column, int reportId)
{
    KovaQueryPtr query = GetReportRow(
        QStringLiteral("SELECT %1 FROM kova.REPORTS WHERE ID = ?").arg(QLatin1String(column)), reportId);
    const int value = query->Int(0);
    query->Close();
    return value;
}

// An event that does not exist matches no row and raises nothing, unlike in GetReportInt.
void TKovaReports::SetReportInt(const char* column, int reportId, int value)
{
    KovaQueryPtr update =
        dm_.GetQuery(QStringLiteral("UPDATE kova.REPORTS SET %1 = ? WHERE ID = ?").arg(QLatin1String(column)));
    update->BindInt(1, value);
    update->BindInt(2, reportId);
    update->Exec();
}

int TKovaReports::GetReportAreaID(int reportId)
{
    return GetReportInt("AreaID", reportId);
}

int TKovaReports::GetReportTypeID(int reportId)
{
    return GetReportInt("RepTypID", reportId);
}

int TKovaReports::GetReportOwner(int reportId)
{
    return GetReportInt("OwnerID", reportId);
}

int TKovaReports::GetReportVersionID(int reportId)
{
    return GetReportInt("VerID", reportId);
}

int TKovaReports::GetReportStatus(int reportId)
{
    return GetReportInt("Status", reportId);
}

QString TKovaReports::GetReportSubject(int reportId)
{
    KovaQueryPtr query = GetReportRow(QStringLiteral("SELECT Subject FROM kova.REPORTS WHERE ID = ?"), reportId);
    const QString subject = query->Text(0);
    query->Close();
    return subject;
}

// The time is that of the current version. Changes written straight to REPORTS, such as a new
// subject, status or place, do not move it.
TReportModification TKovaReports::GetReportLastModified(int reportId)
{
    KovaQueryPtr query = GetReportRow(QStringLiteral("SELECT t.UserID, t.Modified FROM kova.REPORTS r JOIN "
                                                     "kova.RPTRACK t ON t.RpID = r.ID AND t.VerID = r.VerID "
                                                     "WHERE r.ID = ?"),
                                      reportId);
    const TReportModification modification{query->Int(0), query->DateTime(1)};
    query->Close();
    return modification;
}

KovaQueryPtr TKovaReports::OpenReportHistory(int reportId)
{
    // The order cannot be bound either, so one of two fixed texts is appended: oldest version
    // first or newest first.
    const QString order = dm_.Settings.IdorendiMegjelenites ? QStringLiteral("VerID") : QStringLiteral("VerID DESC");
    KovaQueryPtr query = dm_.GetQuery(QStringLiteral("SELECT Modified, UserID, Notes, ActType, Priority, AssignID, "
                                                     "DueDate, Minute FROM kova.RPTRACK WHERE RpID = ? AND Level <= ? "
                                                     "ORDER BY ") +
                                      order);
    query->BindInt(1, reportId);
    // Versions above the user's level are left out one by one. With a visibility level of 2,
    // versions of levels 0 to 2 appear and one of level 3 does not.
    query->BindInt(2, dm_.VisibilityLevel);
    return query;
}

int TKovaReports::GetReportMaxLevel(int reportId)
{
    KovaQueryPtr query = dm_.GetQuery(QStringLiteral("SELECT MAX(Level) FROM kova.RPTRACK WHERE RpID = ?"));
    query->BindInt(1, reportId);
    query->Open();
    // MAX without grouping returns a row even for an event without versions, with a null in it, so
    // there is no test for Eof.
    const int level = query->Int(0);
    query->Close();
    return level;
}

// VerID is selected because SetVersionMinutes needs it, together with the event, to name the
// version to change.
KovaQueryPtr TKovaReports::OpenReportWorkLog(int reportId)
{
    KovaQueryPtr query = dm_.GetQuery(QStringLiteral(
        "SELECT VerID, Modified, UserID, ActType, Minute FROM kova.RPTRACK WHERE RpID = ? ORDER BY Modified DESC"));
    query->BindInt(1, reportId);
    return query;
}

void TKovaReports::SetVersionMinutes(int reportId, int versionId, int minutes)
{
    // Only a version the current user made, whatever the caller offered.
    KovaQueryPtr update = dm_.GetQuery(
        QStringLiteral("UPDATE kova.RPTRACK SET Minute = ? WHERE RpID = ? AND VerID = ? AND UserID = ?"));
    update->BindInt(1, minutes);
    update->BindInt(2, reportId);
    update->BindInt(3, versionId);
    update->BindInt(4, dm_.CurrentUserID);
    // A version made by someone else matches no row, so nothing changes and nothing is raised. A
    // caller that has to know must read the minutes again.
    update->Exec();
}

// Adds up the minutes of all versions by all users; GetMyWorkMinutes narrows them to the current
// user.
int TKovaReports::GetReportWorkMinutes(int reportId)
{
    KovaQueryPtr query = dm_.GetQuery(QStringLiteral("SELECT SUM(Minute) FROM kova.RPTRACK WHERE RpID = ?"));
    query->BindInt(1, reportId);
    query->Open();
    const int minutes = query->Int(0);
    query->Close();
    return minutes;
}

std::optional<int> TKovaReports::GetMyWorkMinutes(int reportId)
{
    KovaQueryPtr query =
        dm_.GetQuery(QStringLiteral("SELECT Minutes FROM kova.vWorktimes WHERE RpID = ? AND UserID = ?"));
    query->BindInt(1, reportId);
    query->BindInt(2, dm_.CurrentUserID);
    query->Open();
    // An empty result says that the view has no row for this user and event, which a caller can
    // tell from a row with 0 minutes.
    std::optional<int> minutes;
    if (!query->Eof())
        minutes = query->Int(0);
    query->Close();
    return minutes;
}

// The highest IDs come first, so a limit keeps the entries added last. A count of -1 means all
// entries, 0 gives none, and 5 gives the last five.
KovaQueryPtr TKovaReports::OpenReportBoard(int reportId, int count)
{
    const QString sql =
        QStringLiteral("SELECT ID, Created, UserID, Action FROM kova.MSGBOARD WHERE RpID = ? ORDER BY ID DESC");
    if (count == -1) {
        KovaQueryPtr query = dm_.GetQuery(sql);
        query->BindInt(1, reportId);
        return query;
    }
    KovaQueryPtr query = dm_.GetQuery(sql + QStringLiteral(" LIMIT ?"));
    query->BindInt(1, reportId);
    query->BindInt(2, count);
    return query;
}

int TKovaReports::InsertBoardEntry(const QDateTime& created, int userId, const QString& action, const QString& caption,
                                   const QString& notes, int reportId, int versionId, int areaId)
{
    // Parameter 1 is left for the new ID, as in InsertReport. The notes are bound as text here,
    // whereas those of a version are a blob.
    KovaQueryPtr insert = dm_.GetQuery(
        QStringLiteral("INSERT INTO kova.MSGBOARD (ID, Created, UserID, Action, Caption, Notes, RpID, VerID, AreaID) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    insert->BindDateTime(2, created);
    insert->BindInt(3, userId);
    insert->BindText(4, action);
    insert->BindText(5, caption);
    insert->BindText(6, notes);
    insert->BindInt(7, reportId);
    insert->BindInt(8, versionId);
    insert->BindInt(9, areaId);
    return dm_.ExecInsertNewID(*insert, KovaTable::MSGBOARD, 1);
}

namespace {

// Takes a bound query and needs only its first row, which is why the statements passed in end with
// LIMIT 1. The query is closed again before the answer is returned.
bool KovaReportsAnyRow(TKovaQuery& query)
{
    query.Open();
    const bool found = !query.Eof();
    query.Close();
    return found;
}

}  // namespace

// The test is "not closed", so an event in any other status is enough for true.
// HasOpenAssignedReports applies the same test to the assignee.
bool TKovaReports::HasOpenOwnedReports(int userId)
{
    KovaQueryPtr query =
        dm_.GetQuery(QStringLiteral("SELECT ID FROM kova.REPORTS WHERE OwnerID = ? AND Status <> ? LIMIT 1"));
    query->BindInt(1, userId);
    query->BindInt(2, ReportClosed);
    return KovaReportsAnyRow(*query);
}

bool TKovaReports::HasOpenAssignedReports(int userId)
{
    KovaQueryPtr query =
        dm_.GetQuery(QStringLiteral("SELECT ID FROM kova.REPORTS WHERE AssignID = ? AND Status <> ? LIMIT 1"));
    query->BindInt(1, userId);
    query->BindInt(2, ReportClosed);
    return KovaReportsAnyRow(*query);
}

// Active stands for three statuses here, as in the list by status: a single reopened event makes
// the answer for ReportActive true. Any other status is matched exactly, so asking for
// ReportReopened finds only reopened events.
bool TKovaReports::AnyReportInStatus(int status)
{
    if (status == ReportActive) {
        KovaQueryPtr query = dm_.GetQuery(QStringLiteral(
            "SELECT ID FROM kova.REPORTS WHERE Status = ? OR Status = ? OR Status = ? LIMIT 1"));
        query->BindInt(1, ReportActive);
        query->BindInt(2, ReportReactivated);
        query->BindInt(3, ReportReopened);
        return KovaReportsAnyRow(*query);
    }
    KovaQueryPtr query = dm_.GetQuery(QStringLiteral("SELECT ID FROM kova.REPORTS WHERE Status = ? LIMIT 1"));
    query->BindInt(1, status);
    return KovaReportsAnyRow(*query);
}

// The left join keeps an event even when its current version has no row; priority and due date are
// then null. Events of every status are listed, in no set order.
KovaQueryPtr TKovaReports::OpenAssignedReportsBrief(int userId)
{
    KovaQueryPtr query = dm_.GetQuery(
        QStringLiteral("SELECT ID, AreaID, Subject, Priority, DueDate FROM kova.REPORTS r LEFT JOIN kova.RPTRACK t "
                       "ON r.ID = t.RpID AND r.VerID = t.VerID WHERE r.AssignID = ?"));
    // One letter for each selected column, in their order. Adding or moving a column in the
    // statement means changing this text as well.
    query->SetColumnForms("iisit");
    query->BindInt(1, userId);
    return query;
}

// Has the assignee as an extra fourth column, so priority and due date stand one position later
// than in OpenAssignedReportsBrief.
KovaQueryPtr TKovaReports::OpenOwnedReportsBrief(int userId)
{
    KovaQueryPtr query = dm_.GetQuery(QStringLiteral(
        "SELECT ID, AreaID, Subject, r.AssignID, Priority, DueDate FROM kova.REPORTS r LEFT JOIN kova.RPTRACK t "
        "ON r.ID = t.RpID AND r.VerID = t.VerID WHERE OwnerID = ?"));
    query->SetColumnForms("iisiit");
    query->BindInt(1, userId);
    return query;
}

// Tasks and documents

int TKovaReports::GetReportTaskID(int reportId)
{
    return GetReportInt("TaskID", reportId);
}

int TKovaReports::GetReportDocID(int reportId)
{
    return GetReportInt("DocID", reportId);
}

void TKovaReports::SetReportTaskID(int reportId, int taskId)
{
    SetReportInt("TaskID", reportId, taskId);
}

void TKovaReports::SetReportDocID(int reportId, int docId)
{
    SetReportInt("DocID", reportId, docId);
}

// Writes -1, the value for no task, into each event of the task, whatever its status. The events
// themselves stay.
void TKovaReports::ClearTaskReports(int taskId)
{
    KovaQueryPtr update = dm_.GetQuery(QStringLiteral("UPDATE kova.REPORTS SET TaskID = ? WHERE TaskID = ?"));
    update->BindInt(1, -1);
    update->BindInt(2, taskId);
    update->Exec();
}

// PPNODE stands without the kova prefix because it is not a table of that schema. A missing node
// raises, so an empty caption can only come from an existing one.
QString TKovaReports::GetTaskCaption(int nodeId)
{
    KovaQueryPtr query = dm_.GetQuery(QStringLiteral("SELECT Caption FROM PPNODE WHERE NodeID = ?"));
    query->BindInt(1, nodeId);
    query->Open();
    if (query->Eof()) {
        query->Close();
        RaiseNotFound(KovaRecord::TaskNode, nodeId);
    }
    const QString caption = query->Text(0);
    query->Close();
    return caption;
}

// Several events can hang on one task, hence DISTINCT. The user is compared with the task node's
// user, not with the event's owner or assignee. The join drops tasks whose node is gone, and
// closed or deleted events do not count.
KovaQueryPtr TKovaReports::OpenUserTaskIDs()
{
    KovaQueryPtr query = dm_.GetQuery(
        QStringLiteral("SELECT DISTINCT r.TaskID FROM kova.REPORTS r JOIN PPNODE p ON p.NodeID = r.TaskID "
                       "WHERE r.TaskID <> ? AND p.UserID = ? AND r.Status IN (?, ?, ?, ?)"));
    query->BindInt(1, -1);
    query->BindInt(2, dm_.CurrentUserID);
    query->BindInt(3, ReportActive);
    query->BindInt(4, ReportResolved);
    query->BindInt(5, ReportReactivated);
    query->BindInt(6, ReportReopened);
    return query;
}

// Sums every version of every event on a task: two events on task 7, one with versions of 10 and
// 20 minutes and one with 5, give 35. Events without a task gather in a group of their own under
// -1, which the caller meets as a row like the others.
KovaQueryPtr TKovaReports::OpenTaskWorkTimes()
{
    return dm_.GetQuery(QStringLiteral("SELECT r.TaskID, SUM(t.Minute) FROM kova.REPORTS r JOIN kova.RPTRACK t "
                                       "ON t.RpID = r.ID GROUP BY r.TaskID"));
}

}  // namespace kova::data
