/*
 * Keeps users' subscriptions to single events (RPNOTIFY) and to whole areas (ARNOTIFY), and turns
 * a saved event version into one notification mail. NotType is a bit mask of the actions a user
 * wants to hear of, and NotifyTypeMatches tests an action against it. QueueVersionNotices gathers
 * the matching subscribers of the event and of its area, has BuildNotifyMail fill the text from
 * the template file or the built-in wording, and leaves the sending to a step run after the
 * commit. Adding a subscription takes its ID first and only then runs the insert.
 */
#include "tools/kova/data/KovaNotify.h"

#include "base/core/CodePage.h"
#include "base/helpers/DateHelpers.h"
#include "tools/kova/data/KovaCaches.h"
#include "tools/kova/data/KovaConstants.h"
#include "tools/kova/data/KovaProjects.h"
#include "tools/kova/data/TKovaDM.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QTextDocument>

#include <optional>
#include <utility>

namespace kova::data {

namespace {

// Event statuses the list of every subscription leaves out.
constexpr int KovaNotifyReportDeleted = 1;
// Left out only when LoadNotifications is called without closed events; deleted ones are left out
// either way.
constexpr int KovaNotifyReportClosed = 2;

// A second subscription of the user is refused by the table's unique key.
// The ID is taken before the verb: its statement takes the store's write
// lock first, as a transaction's first write must, so that two workstations
// subscribing at once wait for each other instead of failing.
void KovaNotifyInsertAs(TKovaQuery& insert, int id, int ownerId, int userId, int notType)
{
    // The positions fit both tables, because their inserts name the columns in the same order: ID,
    // event or area, user, type.
    insert.BindInt(1, id);
    insert.BindInt(2, ownerId);
    insert.BindInt(3, userId);
    insert.BindInt(4, notType);
    try {
        insert.Exec();
    } catch (const EKovaDatabaseError& refused) {
        // Only the taken key becomes a message for the user; any other database error goes on
        // unchanged, with its own type and status.
        if (refused.IsKeyTaken())
            throw EKovaException(QStringLiteral("Ehhez a felhasználóhoz már létezik értesítés"));
        throw;
    }
}

int KovaNotifyInsert(TKovaDM& dm, KovaTable table, const QString& sql, int ownerId, int userId, int notType)
{
    const int id = dm.NextID(table);
    // The pooled statement is fetched inside the verb and its pointer lives until the insert call
    // ends. If the insert raises, the ID is not returned.
    dm.RunVerb([&] { KovaNotifyInsertAs(*dm.GetQuery(sql), id, ownerId, userId, notType); });
    return id;
}

// A function, not a global: it may be asked for before this unit's globals
// are made.
QString AreaNotifyInsertSql()
{
    // Shared by AddAreaNotify and AreaNotifyInsert, so the single and the repeated insert bind
    // alike.
    return QStringLiteral("INSERT INTO kova.ARNOTIFY (ID, AreaID, UserID, NotType) VALUES (?, ?, ?, ?)");
}

// The SQL must ask for the event or area first and the user second.
bool KovaNotifyHas(TKovaDM& dm, const QString& sql, int ownerId, int userId)
{
    KovaQueryPtr query = dm.GetQuery(sql);
    query->BindInt(1, ownerId);
    query->BindInt(2, userId);
    query->Open();
    const bool found = !query->Eof();
    query->Close();
    return found;
}

// Values are bound in list order from position 1, so the list must follow the order of the
// question marks; for an update the ID in the WHERE clause comes last.
void KovaNotifyExec(TKovaDM& dm, const QString& sql, const std::vector<int>& values)
{
    KovaQueryPtr query = dm.GetQuery(sql);
    for (size_t i = 0; i < values.size(); ++i)
        query->BindInt(int(i) + 1, values[i]);
    query->Exec();
}

// An update ending in RETURNING: whether it found its row.
bool KovaNotifyUpdate(TKovaDM& dm, const QString& sql, const std::vector<int>& values)
{
    KovaQueryPtr query = dm.GetQuery(sql, true);
    for (size_t i = 0; i < values.size(); ++i)
        query->BindInt(int(i) + 1, values[i]);
    // Opened rather than executed, because RETURNING yields the changed row: one row means the ID
    // exists, none means the subscription is gone.
    query->Open();
    const bool found = !query->Eof();
    query->Close();
    return found;
}

// The notes as the user reads them: the rich text's plain words.
QString KovaNotifyPlainNotes(const QString& notes)
{
    // Plain notes are returned untouched; read as HTML, their line breaks would collapse into
    // spaces.
    if (!Qt::mightBeRichText(notes))
        return notes;
    QTextDocument document;
    document.setHtml(notes);
    return document.toPlainText();
}

// The template file's text, as written: UTF-8, or the suite's code page
// when it is not; none when it cannot be read.
std::optional<QString> KovaNotifyReadTemplate(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = file.readAll();
    // readAll returns whatever it got even when reading failed midway, so the error is checked
    // before the bytes are used.
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8(bytes);
    // The decoder knows of an error only after the text above has been made. A single invalid
    // sequence has the whole file decoded again as code page 1250, not just the bad part.
    return utf8.hasError() ? FromCp1250(bytes) : text;
}

// Each placeholder, case ignored, replaced where it stands in the template;
// a value is never searched again, so what a user typed stays as typed.
QString KovaNotifyFill(const QString& text, const std::vector<std::pair<QString, QString>>& values)
{
    QStringList names;
    // Names are escaped because they become part of a pattern. The braces around the alternatives
    // force a full match, so subject cannot match inside {mailsubject}.
    for (const auto& [name, value] : values)
        names << QRegularExpression::escape(name);
    const QRegularExpression placeholders(QStringLiteral("\\{(%1)\\}").arg(names.join(u'|')),
                                          QRegularExpression::CaseInsensitiveOption);
    QString filled;
    qsizetype from = 0;
    // With area set to Nord, "Hi {Area}, {x}" matches at 3 to 9: "Hi " and "Nord" are appended and
    // from becomes 9. The rest, ", {x}", is added at the end, so an unknown placeholder stays
    // visible in the mail.
    for (QRegularExpressionMatchIterator it = placeholders.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        filled += text.mid(from, match.capturedStart() - from);
        const QString name = match.captured(1);
        // Compared without case like the pattern, so each match finds its entry; the first one
        // wins if a name is listed twice.
        for (const auto& [placeholder, value] : values)
            if (placeholder.compare(name, Qt::CaseInsensitive) == 0) {
                filled += value;
                break;
            }
        from = match.capturedEnd();
    }
    return filled + text.mid(from);
}

// A missing due date can come as an invalid value or as the NoDate() day; the time of day is
// ignored.
bool KovaNotifyHasDueDate(const QDateTime& due)
{
    return due.isValid() && due.date() != NoDate().date();
}

QString KovaNotifyDateText(const QDateTime& due)
{
    // Passes the number of days since NoDate(): a due date ten days after it becomes
    // TDateTime(10). Call it only after KovaNotifyHasDueDate, since daysTo gives 0 for an invalid
    // date, which would print as a real day.
    return DateToText(TDateTime(NoDate().date().daysTo(due.date())));
}

} // namespace

TKovaNotify::TKovaNotify(TKovaDM& dm, TKovaCaches& caches) : dm_(dm), caches_(caches) {}

// Returned bound but not opened. The recipient loop reads UserID as column 1 and NotType as column
// 2, so keep the order, also in OpenAreaNotifies.
KovaQueryPtr TKovaNotify::OpenReportNotifies(int reportId)
{
    KovaQueryPtr query = dm_.GetQuery(QStringLiteral("SELECT ID, UserID, NotType FROM kova.RPNOTIFY WHERE RpID = ?"));
    query->BindInt(1, reportId);
    return query;
}

bool TKovaNotify::HasReportNotify(int reportId, int userId)
{
    return KovaNotifyHas(dm_, QStringLiteral("SELECT ID FROM kova.RPNOTIFY WHERE RpID = ? AND UserID = ? LIMIT 1"),
                         reportId, userId);
}

int TKovaNotify::AddReportNotify(int reportId, int userId, int notType)
{
    return KovaNotifyInsert(dm_, KovaTable::RPNOTIFY,
                            QStringLiteral("INSERT INTO kova.RPNOTIFY (ID, RpID, UserID, NotType) VALUES (?, ?, ?, ?)"),
                            reportId, userId, notType);
}

// Returns false when no subscription has this ID, for instance because it was deleted in the
// meantime.
bool TKovaNotify::UpdateReportNotify(int notifyId, int reportId, int userId, int notType)
{
    return KovaNotifyUpdate(
        dm_, QStringLiteral("UPDATE kova.RPNOTIFY SET RpID = ?, UserID = ?, NotType = ? WHERE ID = ? RETURNING ID"),
        {reportId, userId, notType, notifyId});
}

void TKovaNotify::DeleteReportNotify(int notifyId)
{
    KovaNotifyExec(dm_, QStringLiteral("DELETE FROM kova.RPNOTIFY WHERE ID = ?"), {notifyId});
}

KovaQueryPtr TKovaNotify::OpenAreaNotifies(int areaId)
{
    KovaQueryPtr query =
        dm_.GetQuery(QStringLiteral("SELECT ID, UserID, NotType FROM kova.ARNOTIFY WHERE AreaID = ?"));
    query->BindInt(1, areaId);
    return query;
}

bool TKovaNotify::HasAreaNotify(int areaId, int userId)
{
    return KovaNotifyHas(dm_, QStringLiteral("SELECT ID FROM kova.ARNOTIFY WHERE AreaID = ? AND UserID = ? LIMIT 1"),
                         areaId, userId);
}

int TKovaNotify::AddAreaNotify(int areaId, int userId, int notType)
{
    return KovaNotifyInsert(dm_, KovaTable::ARNOTIFY, AreaNotifyInsertSql(), areaId, userId, notType);
}

// For adding many subscriptions with one statement: fetch it once, then call AddAreaNotifyAs per
// row. That call takes no ID itself, so the caller must have one ready for each row.
KovaQueryPtr TKovaNotify::AreaNotifyInsert()
{
    return dm_.GetQuery(AreaNotifyInsertSql());
}

void TKovaNotify::AddAreaNotifyAs(TKovaQuery& insert, int notifyId, int areaId, int userId, int notType)
{
    KovaNotifyInsertAs(insert, notifyId, areaId, userId, notType);
}

bool TKovaNotify::UpdateAreaNotify(int notifyId, int areaId, int userId, int notType)
{
    return KovaNotifyUpdate(
        dm_, QStringLiteral("UPDATE kova.ARNOTIFY SET AreaID = ?, UserID = ?, NotType = ? WHERE ID = ? RETURNING ID"),
        {areaId, userId, notType, notifyId});
}

void TKovaNotify::DeleteAreaNotify(int notifyId)
{
    KovaNotifyExec(dm_, QStringLiteral("DELETE FROM kova.ARNOTIFY WHERE ID = ?"), {notifyId});
}

// Lists event subscriptions first and area subscriptions after them, each group in ID order.
// withClosed affects events only; areas are listed only while active.
std::vector<TNotificationRow> TKovaNotify::LoadNotifications(bool withClosed)
{
    std::vector<TNotificationRow> rows;
    // Serves both queries, so they must select the same five columns in order: ID, event or area
    // ID, user, type, then subject or name. isReport is 1 or 0 and tells which kind of ID the row
    // holds.
    const auto take = [&](TKovaQuery& query, int isReport) {
        query.Open();
        for (; !query.Eof(); query.Next()) {
            const int userId = query.Int(2);
            rows.push_back({query.Int(0), userId, caches_.Users.GetUserName(userId), isReport, query.Int(1),
                            query.Text(4), query.Int(3)});
        }
        query.Close();
    };
    QString reportSql = QStringLiteral(
        "SELECT n.ID, n.RpID, n.UserID, n.NotType, r.Subject FROM kova.RPNOTIFY n "
        "INNER JOIN kova.REPORTS r ON (n.RpID = r.ID) WHERE r.Status <> ?");
    if (!withClosed)
        reportSql += QStringLiteral(" AND r.Status <> ?");
    KovaQueryPtr reports = dm_.GetQuery(reportSql + QStringLiteral(" ORDER BY n.ID"));
    reports->BindInt(1, KovaNotifyReportDeleted);
    // Bound under the same condition that added the second placeholder; the two must stay in step.
    if (!withClosed)
        reports->BindInt(2, KovaNotifyReportClosed);
    take(*reports, 1);
    KovaQueryPtr areas = dm_.GetQuery(QStringLiteral(
        "SELECT n.ID, n.AreaID, n.UserID, n.NotType, a.Name FROM kova.ARNOTIFY n "
        "INNER JOIN kova.AREAS a ON (n.AreaID = a.ID) WHERE a.Status = ? ORDER BY n.ID"));
    areas->BindInt(1, AreaActive);
    take(*areas, 0);
    return rows;
}

// With mask 5 (1 + 4), action 1 and action 3 match. Action 2 needs bit 2, which is not set, so it
// matches only at version 2 through the creation bit and no longer at version 3.
bool TKovaNotify::NotifyTypeMatches(int notType, int actType, int versionId)
{
    switch (actType) {
    case 1:
        return notType & 1;
    case 2:
    case 8:
        // The first change after the creation still belongs to it.
        return (notType & 2) || ((notType & 1) && versionId == 2);
    case 3:
        return notType & 4;
    case 4:
        return notType & 8;
    // Actions 5 and 9 share bit 16, so a user cannot subscribe to one without the other.
    case 5:
    case 9:
        return notType & 16;
    case 6:
        return notType & 32;
    case 7:
        return notType & 64;
    // An action number outside 1 to 9 notifies nobody, whatever the mask.
    default:
        return false;
    }
}

void TKovaNotify::AddReportNotifyRecipients(TKovaNotifyMail& mail, int reportId, int versionId, int actType,
                                            bool notifySelf)
{
    KovaQueryPtr query = OpenReportNotifies(reportId);
    query->Open();
    // User IDs are collected first and the statement closed before the mail addresses are looked
    // up.
    std::vector<int> users;
    for (; !query->Eof(); query->Next())
        if (NotifyTypeMatches(query->Int(2), actType, versionId)
            && (notifySelf || query->Int(1) != dm_.CurrentUserID))
            users.push_back(query->Int(1));
    query->Close();
    for (const int userId : users)
        mail.AddRecipient(caches_.Users.GetUserMail(userId), userId);
}

// Passes version -1, so the rule that counts version 2 as part of the creation never applies to
// area subscribers. There is no filter for the current user either; notifySelf governs event
// subscriptions alone.
void TKovaNotify::AddAreaNotifyRecipients(TKovaNotifyMail& mail, int areaId, int actType)
{
    KovaQueryPtr query = OpenAreaNotifies(areaId);
    query->Open();
    std::vector<int> users;
    for (; !query->Eof(); query->Next())
        if (NotifyTypeMatches(query->Int(2), actType, -1))
            users.push_back(query->Int(1));
    query->Close();
    for (const int userId : users)
        mail.AddRecipient(caches_.Users.GetUserMail(userId), userId);
}

// Returns true when lines hold HTML from the template and false for the plain built-in text. An
// unset template, or a path that is no file, falls back silently; a file that exists but cannot be
// read also fills templateError.
bool TKovaNotify::BuildNotifyMail(const TVersionNotice& notice, const QString& mailSubject, QStringList& lines,
                                  QString* templateError)
{
    lines.clear();
    const auto [areaName, projectName] = TKovaProjects(dm_).GetAreaAndProjectName(notice.AreaID);
    const QString actionName = ReportActionName(notice.ActType);
    const QString assignedName = caches_.Users.GetUserName(notice.AssignID);
    // value() gives an empty caption for a priority outside the list.
    const QString priority = PriorityCaptions().value(notice.Priority);
    const bool hasDueDate = KovaNotifyHasDueDate(notice.DueDate);
    const QString dueDate = hasDueDate ? KovaNotifyDateText(notice.DueDate) : QString();

    const QString templateFile = dm_.Settings.LevelSablon.trimmed();
    if (!templateFile.isEmpty() && QFileInfo(templateFile).isFile()) {
        if (const std::optional<QString> text = KovaNotifyReadTemplate(templateFile)) {
            const auto html = [](const QString& value) { return value.toHtmlEscaped(); };
            // Escaped before the line breaks become br tags; the other way round those tags would
            // be escaped and show up as text. This value is therefore passed on below without a
            // second escaping.
            QString notes = html(KovaNotifyPlainNotes(notice.Notes));
            notes.replace(QStringLiteral("\r\n"), QStringLiteral("<br>")).replace(u'\n', QStringLiteral("<br>"));
            const QString filled = KovaNotifyFill(
                *text, {{QStringLiteral("reportid"), QStringLiteral("#%1").arg(notice.ReportID)},
                       {QStringLiteral("subject"), html(notice.Subject)},
                       {QStringLiteral("project"), html(projectName)},
                       {QStringLiteral("area"), html(areaName)},
                       {QStringLiteral("modifier"), html(dm_.UserDisplayName)},
                       {QStringLiteral("assigned"), html(assignedName)},
                       {QStringLiteral("priority"), html(priority)},
                       {QStringLiteral("duedate"), html(dueDate)},
                       {QStringLiteral("mailassigned"), html(caches_.Users.GetUserMail(notice.AssignID))},
                       {QStringLiteral("mailmodifier"), html(caches_.Users.GetUserMail(dm_.CurrentUserID))},
                       {QStringLiteral("mailsubject"), html(mailSubject)},
                       {QStringLiteral("action"), html(actionName)},
                       {QStringLiteral("notes"), notes}});
            // Dropping carriage returns first makes templates with Windows and Unix line ends
            // split into the same lines.
            lines = QString(filled).remove(u'\r').split(u'\n');
            return true;
        }
        // The caller may pass null if it does not care why the template was not used.
        if (templateError)
            *templateError = QStringLiteral("Az értesítés sablonja nem olvasható: %1").arg(templateFile);
    }

    // Where subject and number share a line, both go into one arg call: a subject that itself
    // contains %2 is then not taken for the placeholder.
    lines << QStringLiteral("Értesítés a(z) %1 esemény megváltozásáról").arg(notice.Subject) << QString()
          << QStringLiteral("Módosított esemény:     %1 (#%2)").arg(notice.Subject, QString::number(notice.ReportID))
          << QStringLiteral("Projekt:                %1").arg(projectName)
          << QStringLiteral("Terület:                %1").arg(areaName)
          << QStringLiteral("Módosító személy:       %1").arg(dm_.UserDisplayName)
          << QStringLiteral("Felelős:                %1").arg(assignedName)
          << QStringLiteral("Prioritás:              %1").arg(priority);
    // The line is left out without a due date, while a template's duedate placeholder becomes
    // empty.
    if (hasDueDate)
        lines << QStringLiteral("Határidő:               %1").arg(dueDate);
    lines << QString();
    return false;
}

// Call it before the transaction commits, as sending hangs on AfterCommit.
void QueueVersionNotices(TKovaDM& dm, TKovaCaches& caches, const TVersionNotice& notice)
{
    TKovaNotify notify(dm, caches);
    TKovaNotifyMail mail;
    notify.AddReportNotifyRecipients(mail, notice.ReportID, notice.VersionID, notice.ActType, notice.NotifySelf);
    notify.AddAreaNotifyRecipients(mail, notice.AreaID, notice.ActType);
    // Without recipients nothing is built, so an unreadable template is not reported either.
    if (!mail.HasRecipients())
        return;
    mail.From = caches.Users.GetUserMail(dm.CurrentUserID);
    mail.Subject = QStringLiteral("Értesítés: %1").arg(notice.Subject);
    QString templateError;
    mail.Html = notify.BuildNotifyMail(notice, mail.Subject, mail.Lines, &templateError);
    // The mail is copied into the step because the local one is gone by then; dm is held by
    // reference and must still exist. Whether a sender is installed is checked when the step runs,
    // not now.
    dm.AfterCommit([&dm, mail] {
        if (dm.SendNotifyMails)
            dm.SendNotifyMails(mail);
    });
    // After the mail, so that the summary goes out first.
    if (!templateError.isEmpty())
        dm.AfterCommit([templateError] { throw EKovaException(templateError); });
}

} // namespace kova::data
