#include "tools/kova/data/KovaReportLinks.h"

#include "tools/kova/data/KovaTextBlob.h"
#include "tools/kova/data/TKovaDM.h"

namespace kova::data {

TKovaReportLinks::TKovaReportLinks(TKovaDM& dm) : dm_(dm) {}

// Links

KovaQueryPtr TKovaReportLinks::OpenReportLinks(int reportId)
{
    KovaQueryPtr query = dm_.GetQuery(QStringLiteral(
        "SELECT l.ID, l.LinkID, r.Subject FROM kova.RPLINKS l JOIN kova.REPORTS r ON r.ID = l.LinkID WHERE l.RpID = ? "
        "UNION SELECT l.ID, l.RpID, r.Subject FROM kova.RPLINKS l JOIN kova.REPORTS r ON r.ID = l.RpID "
        "WHERE l.LinkID = ?"));
    query->BindInt(1, reportId);
    query->BindInt(2, reportId);
    return query;
}

bool TKovaReportLinks::HasReportLinks(int reportId)
{
    KovaQueryPtr query = dm_.GetQuery(QStringLiteral("SELECT RpID FROM kova.RPLINKS WHERE RpID = ? LIMIT 1"));
    query->BindInt(1, reportId);
    query->Open();
    const bool found = !query->Eof();
    query->Close();
    return found;
}

int TKovaReportLinks::AddReportLink(int reportId, int otherReportId, const QString& notes)
{
    KovaQueryPtr insert =
        dm_.GetQuery(QStringLiteral("INSERT INTO kova.RPLINKS (ID, RpID, LinkID, Notes) VALUES (?, ?, ?, ?)"));
    insert->BindInt(2, reportId);
    insert->BindInt(3, otherReportId);
    insert->BindBlob(4, TextBlob(notes));
    // The pair's key holds either order: a link made the other way is taken.
    try {
        return dm_.ExecInsertNewID(*insert, KovaTable::RPLINKS, 1);
    } catch (const EKovaDatabaseError& error) {
        if (!error.IsKeyTaken())
            throw;
        throw EKovaException(QStringLiteral("Ez a kapcsolat már létezik, nem hozható létre újra"));
    }
}

void TKovaReportLinks::DeleteReportLink(int linkId)
{
    KovaQueryPtr remove = dm_.GetQuery(QStringLiteral("DELETE FROM kova.RPLINKS WHERE ID = ?"));
    remove->BindInt(1, linkId);
    remove->Exec();
}

// Files

KovaQueryPtr TKovaReportLinks::OpenReportFiles(int reportId)
{
    KovaQueryPtr query = dm_.GetQuery(QStringLiteral(
        "SELECT f.ID, f.Path, f.FileName FROM kova.RPFILES r JOIN kova.FILES f ON f.ID = r.FileID WHERE r.RpID = ?"));
    query->BindInt(1, reportId);
    return query;
}

int TKovaReportLinks::CountReportFiles(int reportId)
{
    KovaQueryPtr query = dm_.GetQuery(QStringLiteral("SELECT COUNT(RpID) FROM kova.RPFILES WHERE RpID = ?"));
    query->BindInt(1, reportId);
    query->Open();
    const int count = query->Int(0);
    query->Close();
    return count;
}

void TKovaReportLinks::AddReportFile(int reportId, int fileId)
{
    dm_.ExecLinkInsert(QStringLiteral("INSERT INTO kova.RPFILES (RpID, FileID) VALUES (?, ?)"), reportId, fileId);
}

void TKovaReportLinks::RemoveReportFile(int reportId, int fileId)
{
    dm_.ExecWithTwoIDs(QStringLiteral("DELETE FROM kova.RPFILES WHERE RpID = ? AND FileID = ?"), reportId, fileId);
}

// Reminders

KovaQueryPtr TKovaReportLinks::OpenReportReminders(int reportId)
{
    KovaQueryPtr query =
        dm_.GetQuery(QStringLiteral("SELECT ID, UserID, DueDate, Subject FROM kova.REMINDER WHERE RpID = ?"));
    query->BindInt(1, reportId);
    return query;
}

int TKovaReportLinks::InsertReminder(int reportId, int userId, const QString& message, const QString& subject,
                                     const QDateTime& dueDate)
{
    KovaQueryPtr insert = dm_.GetQuery(
        QStringLiteral("INSERT INTO kova.REMINDER (ID, RpID, UserID, DueDate, OwnerID, Created, Subject, Msg) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"));
    insert->BindInt(2, reportId);
    insert->BindInt(3, userId);
    insert->BindDateTime(4, dueDate);
    insert->BindInt(5, dm_.CurrentUserID);
    insert->BindDateTime(6, QDateTime::currentDateTime());
    insert->BindText(7, subject);
    insert->BindBlob(8, TextBlob(message));
    return dm_.ExecInsertNewID(*insert, KovaTable::REMINDER, 1);
}

void TKovaReportLinks::UpdateReminder(int reminderId, int userId, const QString& message, const QString& subject,
                                      const QDateTime& dueDate)
{
    KovaQueryPtr update = dm_.GetQuery(
        QStringLiteral("UPDATE kova.REMINDER SET UserID = ?, DueDate = ?, Subject = ?, Msg = ? WHERE ID = ?"));
    update->BindInt(1, userId);
    update->BindDateTime(2, dueDate);
    update->BindText(3, subject);
    update->BindBlob(4, TextBlob(message));
    update->BindInt(5, reminderId);
    update->Exec();
}

void TKovaReportLinks::DeleteReminder(int reminderId)
{
    KovaQueryPtr remove = dm_.GetQuery(QStringLiteral("DELETE FROM kova.REMINDER WHERE ID = ?"));
    remove->BindInt(1, reminderId);
    remove->Exec();
}

bool TKovaReportLinks::SnoozeReminder(int reminderId, int userId, const QDateTime& fetchedDue,
                                      const QDateTime& newDue)
{
    KovaQueryPtr update = dm_.GetQuery(
        QStringLiteral("UPDATE kova.REMINDER SET DueDate = ? WHERE ID = ? AND UserID = ? AND DueDate = ? RETURNING ID"),
        true);
    update->BindDateTime(1, newDue);
    update->BindInt(2, reminderId);
    update->BindInt(3, userId);
    update->BindDateTime(4, fetchedDue);
    update->Open();
    const bool changed = !update->Eof();
    update->Close();
    return changed;
}

bool TKovaReportLinks::DismissReminder(int reminderId, int userId, const QDateTime& fetchedDue)
{
    KovaQueryPtr remove = dm_.GetQuery(
        QStringLiteral("DELETE FROM kova.REMINDER WHERE ID = ? AND UserID = ? AND DueDate = ? RETURNING ID"), true);
    remove->BindInt(1, reminderId);
    remove->BindInt(2, userId);
    remove->BindDateTime(3, fetchedDue);
    remove->Open();
    const bool removed = !remove->Eof();
    remove->Close();
    return removed;
}

TReminderRecord TKovaReportLinks::GetReminder(int reminderId)
{
    KovaQueryPtr query = dm_.GetQuery(
        QStringLiteral("SELECT r.Subject, r.Msg, r.UserID, r.DueDate, p.Subject FROM kova.REMINDER r "
                       "JOIN kova.REPORTS p ON r.RpID = p.ID WHERE r.ID = ?"));
    query->BindInt(1, reminderId);
    query->Open();
    if (query->Eof()) {
        query->Close();
        RaiseNotFound(KovaRecord::Reminder, reminderId);
    }
    const TReminderRecord reminder{query->Text(0), TextOfBlob(query->Blob(1)), query->Int(2), query->DateTime(3),
                                   query->Text(4)};
    query->Close();
    return reminder;
}

KovaQueryPtr TKovaReportLinks::OpenDueReminders(int userId)
{
    KovaQueryPtr query = dm_.GetQuery(QStringLiteral(
        "SELECT r.ID, r.RpID, r.DueDate, r.OwnerID, r.Created, r.Subject, r.Msg, p.Subject FROM kova.REMINDER r "
        "JOIN kova.REPORTS p ON r.RpID = p.ID WHERE r.UserID = ? AND r.DueDate <= ?"));
    query->BindInt(1, userId);
    query->BindDateTime(2, QDateTime::currentDateTime());
    return query;
}

}  // namespace kova::data
