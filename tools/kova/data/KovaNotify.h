// Subscriptions to the changes of one event (RPNOTIFY) or of every event of
// an area (ARNOTIFY), the choice of the subscribers a new version concerns
// and the text of the mail that tells them. A user subscribes once to an
// event and once to an area: the tables' unique keys refuse a second one.
#pragma once

#include "tools/kova/data/KovaNotifyMail.h"
#include "tools/kova/data/TKovaQuery.h"

#include <QDateTime>
#include <QString>

#include <vector>

namespace kova::data {

class TKovaDM;
class TKovaCaches;

// What the mail of a new version tells.
struct TVersionNotice {
    int ReportID = -1;
    int VersionID = -1;  // the new version
    int ActType = 1;     // action kind 1-9
    bool NotifySelf = false;  // the acting user hears of their own event subscription
    int AreaID = -1;
    QString Notes;    // the version's rich-text notes
    QString Subject;  // the event's
    QDateTime DueDate;  // NoDate() or invalid: none
    int AssignID = -1;  // the responsible user
    int Priority = 0;
};

// One row of LoadNotifications, in the columns' order.
struct TNotificationRow {
    int ID = -1;
    int UserID = -1;
    QString UserName;
    int IsReport = 0;  // 1 an event subscription, 0 an area subscription
    int ObjectID = -1;  // the event or the area
    QString Caption;    // the event's subject or the area's name
    int NotType = 0;
};

class TKovaNotify {
public:
    TKovaNotify(TKovaDM& dm, TKovaCaches& caches);

    // Event subscriptions. The Open operations hand back the statement
    // bound and closed (ID, UserID, NotType); the caller opens it.
    KovaQueryPtr OpenReportNotifies(int reportId);
    bool HasReportNotify(int reportId, int userId);
    // A second one of the user on the event raises "Ehhez a felhasználóhoz
    // már létezik értesítés". The new ID.
    int AddReportNotify(int reportId, int userId, int notType);
    // False when the row is gone (deleted elsewhere): nothing written.
    bool UpdateReportNotify(int notifyId, int reportId, int userId, int notType);
    void DeleteReportNotify(int notifyId);

    // Area subscriptions, the same way.
    KovaQueryPtr OpenAreaNotifies(int areaId);
    bool HasAreaNotify(int areaId, int userId);
    int AddAreaNotify(int areaId, int userId, int notType);
    // The same insert for many subscriptions (an area file's) inside the
    // caller's verb: the statement taken once by AreaNotifyInsert, each row
    // under an ID the caller took.
    KovaQueryPtr AreaNotifyInsert();
    static void AddAreaNotifyAs(TKovaQuery& insert, int notifyId, int areaId, int userId, int notType);
    bool UpdateAreaNotify(int notifyId, int areaId, int userId, int notType);
    void DeleteAreaNotify(int notifyId);

    // Every subscription: those of events not deleted (nor closed, unless
    // withClosed), then those of live areas.
    std::vector<TNotificationRow> LoadNotifications(bool withClosed);

    // Whether a subscription of that type hears of the action kind; the
    // version matters for kinds 2 and 8 only (-1 for an area subscription).
    static bool NotifyTypeMatches(int notType, int actType, int versionId);

    // The event's subscribers the version concerns, the acting user only
    // with notifySelf.
    void AddReportNotifyRecipients(TKovaNotifyMail& mail, int reportId, int versionId, int actType,
                                   bool notifySelf);
    // The area's subscribers the kind concerns, the acting user too.
    void AddAreaNotifyRecipients(TKovaNotifyMail& mail, int areaId, int actType);

    // The mail's lines: the LevelSablon template filled in (true: HTML), or
    // the plain summary (false). A template that cannot be read gives the
    // summary and its name in templateError.
    bool BuildNotifyMail(const TVersionNotice& notice, const QString& mailSubject, QStringList& lines,
                         QString* templateError = nullptr);

private:
    TKovaDM& dm_;
    TKovaCaches& caches_;
};

// The last step of adding a version: collects the recipients of the event's
// and the area's subscriptions, builds the mail and hands it to
// dm.SendNotifyMails once the version is committed; nothing for no
// recipients. An unreadable template is named by an error that comes after
// the mail, from Commit; the version stays.
void QueueVersionNotices(TKovaDM& dm, TKovaCaches& caches, const TVersionNotice& notice);

} // namespace kova::data
