// What hangs on a KOVA event besides its versions: links to other events
// (RPLINKS, one per pair whichever way it was made), its files (RPFILES over
// FILES) and the users' reminders (REMINDER, the message a text blob).
#pragma once

#include "tools/kova/data/TKovaQuery.h"

#include <QDateTime>
#include <QString>

namespace kova::data {

class TKovaDM;

// GetReminder
struct TReminderRecord {
    QString Subject;
    QString Msg;
    int UserID = -1;
    QDateTime DueDate;
    QString ReportSubject;
};

class TKovaReportLinks {
public:
    explicit TKovaReportLinks(TKovaDM& dm);

    // Links

    // ID, the other event's ID, its Subject: the links both ways.
    KovaQueryPtr OpenReportLinks(int reportId);
    // Whether the event has a link of its own (outgoing ones only).
    bool HasReportLinks(int reportId);
    // A pair already linked, either way, raises "Ez a kapcsolat már
    // létezik, nem hozható létre újra". The new ID.
    int AddReportLink(int reportId, int otherReportId, const QString& notes);
    void DeleteReportLink(int linkId);

    // Files

    // ID, Path, FileName
    KovaQueryPtr OpenReportFiles(int reportId);
    int CountReportFiles(int reportId);
    void AddReportFile(int reportId, int fileId);
    void RemoveReportFile(int reportId, int fileId);

    // Reminders

    // ID, UserID, DueDate, Subject
    KovaQueryPtr OpenReportReminders(int reportId);
    // Owner the current user, created now; the new ID.
    int InsertReminder(int reportId, int userId, const QString& message, const QString& subject,
                       const QDateTime& dueDate);
    void UpdateReminder(int reminderId, int userId, const QString& message, const QString& subject,
                        const QDateTime& dueDate);
    void DeleteReminder(int reminderId);
    // The reminder window's writes on a copy it fetched earlier: each acts
    // only while the row still holds the fetched user and due time, so a
    // change made meanwhile elsewhere (a snooze on another workstation, the
    // event editor's move or handover) stays. True when the row was changed.
    bool SnoozeReminder(int reminderId, int userId, const QDateTime& fetchedDue, const QDateTime& newDue);
    bool DismissReminder(int reminderId, int userId, const QDateTime& fetchedDue);
    // Absent: "Nem található emlékeztető (Kód: %d)".
    TReminderRecord GetReminder(int reminderId);
    // ID, RpID, DueDate, OwnerID, Created, Subject, Msg (a text blob), the
    // event's Subject: the user's reminders whose time has come by now, the
    // long overdue ones too, until they are deleted.
    KovaQueryPtr OpenDueReminders(int userId);

private:
    TKovaDM& dm_;
};

}  // namespace kova::data
