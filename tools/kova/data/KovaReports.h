// KOVA's events (REPORTS) and their versions (RPTRACK): an event changes
// only by a new version, announced on the event board (MSGBOARD) and to the
// subscribers by mail. Adding a version does not move the event's current
// version: the caller sets it with SetReportCurrentVersion (and the status
// where the action changes it) in the same transaction.
//
// Notes are rich text kept as text blobs. The Open operations hand back the
// pooled statement bound and closed; the caller opens, reads and closes it.
#pragma once

#include "tools/kova/data/TKovaQuery.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace kova::data {

class TKovaCaches;
class TKovaDM;

// An event's status (REPORTS.Status).
enum KovaReportStatus {
    ReportActive = 0,
    ReportDeleted = 1,
    ReportClosed = 2,
    ReportResolved = 3,
    ReportReactivated = 4,
    ReportReopened = 5
};

// The values of one new version.
struct TReportVersionInput {
    QString Notes;
    int ActType = 1;  // action kind 1-9
    int Priority = 0;
    int AssignID = -1;  // the responsible user
    QDateTime DueDate;  // NoDate() for none
    QString Subject;    // the event's, for the board and the mail
    int AreaID = -1;
    int Minute = 0;  // work minutes
    int Level = 0;   // visibility level
    bool NotifySelf = false;  // mail the acting user for their own event subscription
};

// GetReport: the event with its current version's values and the user's
// marker.
struct TReportRecord {
    int PrID = -1;
    int AreaID = -1;
    int OwnerID = -1;
    QString Subject;
    int RepTypID = -1;
    int Status = 0;
    QString Notes;
    int Priority = 0;
    int AssignID = -1;
    QDateTime DueDate;
    int FormID = -1;
    int FmVer = 0;
    int MsgID = -1;
    int TaskID = -1;
    int DocID = -1;
    int Flag = 0;  // GetReportFlag
};

struct TReportSummary {
    QString Subject;
    int AssignID = -1;
    QDateTime DueDate;
    int Status = 0;
    int RepTypID = -1;
    int Priority = 0;
    int PrID = -1;
    int AreaID = -1;
    int Minute = 0;
};

struct TReportLocation {
    int PrID = -1;
    int AreaID = -1;
};

struct TReportModification {
    int UserID = -1;
    QDateTime Modified;
};

class TKovaReports {
public:
    TKovaReports(TKovaDM& dm, TKovaCaches& caches);

    // Creating and changing events

    // Owner the current user, created now, status 0; the new ID.
    int InsertReport(int projectId, int areaId, int versionId, const QString& subject, int reportTypeId, int formId,
                     int formVersion, int messageId, int assignId, int taskId, int docId);
    // The next version with its board entry and its subscribers' mail, as
    // one whole; the mail goes once the caller's transaction is committed.
    // A responsible user the area refuses raises "A megadott felhasználó
    // (%s) nem lehet az adott terület eseményeinek felelőse" before any
    // write. The new version number.
    int AddReportVersion(int reportId, const TReportVersionInput& version);
    void SetReportCurrentVersion(int reportId, int versionId, int assignId);
    void SetReportStatus(int reportId, int status);
    void DeleteReport(int reportId);
    void RestoreReport(int reportId);
    void SetReportSubject(int reportId, const QString& subject);
    void MoveReport(int reportId, int projectId, int areaId);
    // The type, its form and that form's current version (0 without one).
    void SetReportType(int reportId, int reportTypeId);
    // A kind-2 version of 0 minutes with the new priority, made current.
    void SetReportPriority(int reportId, int priority);
    void TransferReportOwner(int oldUserId, int newUserId);

    // Reading events; an absent event raises "Nem található a(z) %d kódú
    // esemény rekord."

    TReportRecord GetReport(int reportId);
    TReportSummary GetReportSummary(int reportId);
    TReportLocation GetReportLocation(int reportId);
    int GetReportAreaID(int reportId);
    int GetReportTypeID(int reportId);
    int GetReportOwner(int reportId);
    int GetReportVersionID(int reportId);
    int GetReportStatus(int reportId);
    QString GetReportSubject(int reportId);
    // The current version's user and time.
    TReportModification GetReportLastModified(int reportId);
    // Modified, UserID, Notes, ActType, Priority, AssignID, DueDate, Minute
    // of the versions the user's visibility level shows, newest first
    // unless IdorendiMegjelenites.
    KovaQueryPtr OpenReportHistory(int reportId);
    // 0 for an event without versions.
    int GetReportMaxLevel(int reportId);
    // VerID, Modified, UserID, ActType, Minute, latest first.
    KovaQueryPtr OpenReportWorkLog(int reportId);
    // Changes a version of the current user only.
    void SetVersionMinutes(int reportId, int versionId, int minutes);
    // 0 for an event without versions.
    int GetReportWorkMinutes(int reportId);
    // The current user's minutes on the event; none without a version of
    // theirs.
    std::optional<int> GetMyWorkMinutes(int reportId);

    // The event board: ID, Created, UserID, Action, latest first; count -1
    // for every entry.
    KovaQueryPtr OpenReportBoard(int reportId, int count);
    int InsertBoardEntry(const QDateTime& created, int userId, const QString& action, const QString& caption,
                         const QString& notes, int reportId, int versionId, int areaId);

    // Whether the user owns, or is responsible for, an event not closed.
    bool HasOpenOwnedReports(int userId);
    bool HasOpenAssignedReports(int userId);
    // Status 0 counts the reactivated (4) and reopened (5) ones as well.
    bool AnyReportInStatus(int status);
    // ID, AreaID, Subject, Priority, DueDate
    KovaQueryPtr OpenAssignedReportsBrief(int userId);
    // ID, AreaID, Subject, AssignID, Priority, DueDate
    KovaQueryPtr OpenOwnedReportsBrief(int userId);

    // Tasks and documents (-1 detaches)

    int GetReportTaskID(int reportId);
    int GetReportDocID(int reportId);
    void SetReportTaskID(int reportId, int taskId);
    void SetReportDocID(int reportId, int docId);
    void ClearTaskReports(int taskId);
    // A task node's caption; absent: "Nem található feladat (Kód: %d)".
    QString GetTaskCaption(int nodeId);
    // TaskID: the current user's tasks with an event neither deleted nor
    // closed.
    KovaQueryPtr OpenUserTaskIDs();
    // TaskID, the sum of the minutes of its events' versions.
    KovaQueryPtr OpenTaskWorkTimes();

private:
    // The one-row read of the event's columns; raises the event's
    // not-found text.
    KovaQueryPtr GetReportRow(const QString& sql, int reportId);
    int GetReportInt(const char* column, int reportId);
    void SetReportInt(const char* column, int reportId, int value);

    TKovaDM& dm_;
    TKovaCaches& caches_;
};

}  // namespace kova::data
