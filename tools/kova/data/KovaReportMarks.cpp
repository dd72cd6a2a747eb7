/*
 * Reads and changes the current user's marker and read marks on an event, each through statements
 * bound by position. A marker is replaced by delete and insert inside one verb, with the insert
 * shared by the two ways of adding it. Read marks are counted per version, and -1 is turned into
 * the event's current version before a row is written. GetShownMark alone works for any given
 * user; the other methods that touch marks take the user from the data module.
 */
#include "tools/kova/data/KovaReportMarks.h"

#include "tools/kova/data/KovaTextBlob.h"
#include "tools/kova/data/TKovaDM.h"

namespace kova::data {

TKovaReportMarks::TKovaReportMarks(TKovaDM& dm) : dm_(dm) {}

// The shift by one keeps 0 free for the missing row. A stored -1 also gives 0, so both cases look
// the same to the caller, while a stored 2 gives 3.
int TKovaReportMarks::GetReportFlag(int reportId)
{
    KovaQueryPtr query = dm_.GetQuery(QStringLiteral("SELECT FlagType FROM kova.FLAGS WHERE UserID = ? AND RpID = ?"));
    query->BindInt(1, dm_.CurrentUserID);
    query->BindInt(2, reportId);
    query->Open();
    const int flag = query->Eof() ? 0 : query->Int(0) + 1;
    query->Close();
    return flag;
}

int TKovaReportMarks::SetReportFlag(int reportId, int markerType)
{
    int flagId = -1;
    dm_.RunVerb([&] {
        // The new row's ID first: taking the counter makes a second
        // workstation changing the same marker wait until this one is
        // stored, then delete what it stored, instead of meeting it halfway
        // (a deadlock, or the key refusing its row).
        flagId = dm_.NextID(KovaTable::FLAGS);
        ClearReportFlag(reportId);
        // The empty text means that replacing a marker drops the note the old row held.
        KovaQueryPtr insert = FlagInsert(reportId, markerType, QString());
        insert->BindInt(1, flagId);
        insert->Exec();
    });
    return flagId;
}

void TKovaReportMarks::ClearReportFlag(int reportId)
{
    KovaQueryPtr remove = dm_.GetQuery(QStringLiteral("DELETE FROM kova.FLAGS WHERE UserID = ? AND RpID = ?"));
    remove->BindInt(1, dm_.CurrentUserID);
    remove->BindInt(2, reportId);
    remove->Exec();
}

KovaQueryPtr TKovaReportMarks::FlagInsert(int reportId, int markerType, const QString& notes)
{
    KovaQueryPtr insert = dm_.GetQuery(
        QStringLiteral("INSERT INTO kova.FLAGS (ID, UserID, RpID, FlagType, Notes) VALUES (?, ?, ?, ?, ?)"));
    insert->BindInt(2, dm_.CurrentUserID);
    insert->BindInt(3, reportId);
    insert->BindInt(4, markerType);
    insert->BindBlob(5, TextBlob(notes));
    return insert;
}

// Deletes nothing first, unlike SetReportFlag, so it fits only an event on which the user has no
// marker row yet.
int TKovaReportMarks::InsertFlag(int reportId, int markerType, const QString& notes)
{
    return dm_.ExecInsertNewID(*FlagInsert(reportId, markerType, notes), KovaTable::FLAGS, 1);
}

int TKovaReportMarks::VersionOrCurrent(int reportId, int versionId)
{
    // A given version is passed on without a check; only -1 costs a query and can raise for a
    // missing event.
    if (versionId != -1)
        return versionId;
    KovaQueryPtr query = dm_.GetQuery(QStringLiteral("SELECT VerID FROM kova.REPORTS WHERE ID = ?"));
    query->BindInt(1, reportId);
    query->Open();
    if (query->Eof()) {
        query->Close();
        RaiseNotFound(KovaRecord::Report, reportId);
    }
    const int current = query->Int(0);
    query->Close();
    return current;
}

void TKovaReportMarks::MarkReportShown(int reportId, int versionId)
{
    // One statement: two windows viewing at once each add their view, and
    // two first views make one row.
    KovaQueryPtr upsert = dm_.GetQuery(QStringLiteral(
        "INSERT INTO kova.SHREPORT (RpID, VerID, UserID, ShowDate, iCount) VALUES (?, ?, ?, ?, 1) "
        "ON CONFLICT (RpID, VerID, UserID) DO UPDATE SET ShowDate = excluded.ShowDate, iCount = SHREPORT.iCount + 1"));
    upsert->BindInt(1, reportId);
    upsert->BindInt(2, VersionOrCurrent(reportId, versionId));
    upsert->BindInt(3, dm_.CurrentUserID);
    upsert->BindDateTime(4, QDateTime::currentDateTime());
    upsert->Exec();
}

// The version is taken literally here: -1 is not resolved to the current one. An empty result
// means that this user has not viewed that version.
std::optional<TShownMark> TKovaReportMarks::GetShownMark(int reportId, int versionId, int userId)
{
    KovaQueryPtr query = dm_.GetQuery(
        QStringLiteral("SELECT ShowDate, iCount FROM kova.SHREPORT WHERE RpID = ? AND VerID = ? AND UserID = ?"));
    query->BindInt(1, reportId);
    query->BindInt(2, versionId);
    query->BindInt(3, userId);
    query->Open();
    std::optional<TShownMark> mark;
    if (!query->Eof())
        mark = TShownMark{query->Int(1), query->DateTime(0)};
    query->Close();
    return mark;
}

// Has no conflict clause, so a second row for the same event, version and user is refused by the
// key that MarkReportShown relies on.
void TKovaReportMarks::InsertShownMark(int reportId, int versionId)
{
    KovaQueryPtr insert = dm_.GetQuery(QStringLiteral(
        "INSERT INTO kova.SHREPORT (RpID, VerID, UserID, ShowDate, iCount) VALUES (?, ?, ?, ?, 1)"));
    insert->BindInt(1, reportId);
    insert->BindInt(2, VersionOrCurrent(reportId, versionId));
    insert->BindInt(3, dm_.CurrentUserID);
    insert->BindDateTime(4, QDateTime::currentDateTime());
    insert->Exec();
}

}  // namespace kova::data
