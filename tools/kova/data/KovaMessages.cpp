/*
 * Stores a message as one MESSAGE row plus a MSGTRACK row per version, and reads it back by
 * joining the two on MESSAGE.VerID, which points at the current version. A writer inserts the
 * message, adds a version and then moves the pointer; until that last step the joins find nothing
 * for a new message and the previous version for an older one. The list methods return bound,
 * unopened statements whose rows pass through ReadMessageRow into FillMessageNode, which adds
 * names from the shared caches. The readers of a single message copy the values out first and then
 * close the pooled statement.
 */
#include "tools/kova/data/KovaMessages.h"

#include "tools/kova/data/KovaCaches.h"
#include "tools/kova/data/KovaProjects.h"
#include "tools/kova/data/KovaTextBlob.h"
#include "tools/kova/data/TKovaDM.h"

namespace kova::data {

void InitMessageNodeData(TMessageNodeData& node)
{
    // Assigning a fresh value resets the texts and cached names too, so a reused node keeps
    // nothing of its former message.
    node = TMessageNodeData{};
}

int TKovaMessages::InsertMessage(int msgTypeId, int projectId, int assignId)
{
    // VerID starts as the literal 0, which matches no version row, so GetMessage raises and the
    // lists skip the message until SetMessageVersion has run.
    KovaQueryPtr insert = dm_.GetQuery(QStringLiteral(
        "insert into kova.MESSAGE (ID, VerID, OwnerID, Created, Status, MsgTypID, PrID, AssignID) "
        "values (?, 0, ?, ?, ?, ?, ?, ?)"));
    // Position 1, the ID, is left unbound here; its number goes to ExecInsertNewID as the last
    // argument. The literal VerID takes no position, so OwnerID is 2 and AssignID is 7.
    insert->BindInt(2, dm_.CurrentUserID);
    insert->BindDateTime(3, QDateTime::currentDateTime());
    insert->BindInt(4, MessageOpen);
    insert->BindInt(5, msgTypeId);
    insert->BindInt(6, projectId);
    insert->BindInt(7, assignId);
    return dm_.ExecInsertNewID(*insert, KovaTable::MESSAGE, 1);
}

// Adds the version row only. Readers go on showing the old version until SetMessageVersion is
// called with the number returned here.
int TKovaMessages::AddMessageVersion(int messageId, int assignId, const QString& notes, const QString& subject)
{
    const int version = dm_.NextMessageVersion(messageId);
    KovaQueryPtr insert = dm_.GetQuery(QStringLiteral(
        "insert into kova.MSGTRACK (ID, VerID, UserID, AssignID, Modified, Subject, Notes) "
        "values (?, ?, ?, ?, ?, ?, ?)"));
    insert->BindInt(1, messageId);
    insert->BindInt(2, version);
    insert->BindInt(3, dm_.CurrentUserID);
    insert->BindInt(4, assignId);
    insert->BindDateTime(5, QDateTime::currentDateTime());
    insert->BindText(6, subject);
    insert->BindBlob(7, TextBlob(notes));
    insert->Exec();
    return version;
}

// Pass the same assignId as to AddMessageVersion: the list of a user's messages selects by
// MESSAGE.AssignID but shows the addressee of the version row, so differing values would list a
// message under one user and name another.
void TKovaMessages::SetMessageVersion(int messageId, int version, int assignId)
{
    KovaQueryPtr update = dm_.GetQuery(QStringLiteral("update kova.MESSAGE set VerID=?, AssignID=? where ID=?"));
    update->BindInt(1, version);
    update->BindInt(2, assignId);
    update->BindInt(3, messageId);
    update->Exec();
}

// Touches MESSAGE alone: a status change adds no version, so the last modifier and the
// modification time stay as they were.
void TKovaMessages::SetMessageStatus(int messageId, int status)
{
    KovaQueryPtr update = dm_.GetQuery(QStringLiteral("update kova.MESSAGE set Status=? where ID=?"));
    update->BindInt(1, status);
    update->BindInt(2, messageId);
    update->Exec();
}

void TKovaMessages::CloseMessage(int messageId)
{
    SetMessageStatus(messageId, MessageClosed);
}

// The column list is spliced into the SQL as text, so it must be a constant of the code, with m
// for the message and t for its version. On success the statement comes back open on its single
// row and the caller has to close it.
KovaQueryPtr TKovaMessages::OpenCurrentVersion(const QString& columns, int messageId)
{
    KovaQueryPtr query = dm_.GetQuery(QStringLiteral("select %1 from kova.MESSAGE m, kova.MSGTRACK t "
                                                     "where m.ID=? and t.ID=m.ID and t.VerID=m.VerID")
                                          .arg(columns));
    query->BindInt(1, messageId);
    query->Open();
    // No row means either an unknown ID or a VerID without a version row. The pooled statement is
    // closed before raising, since the caller never receives it.
    if (query->Eof()) {
        query->Close();
        RaiseNotFound(KovaRecord::Message, messageId);
    }
    return query;
}

TMessageRecord TKovaMessages::GetMessage(int messageId)
{
    KovaQueryPtr query = OpenCurrentVersion(
        QStringLiteral("m.VerID, m.OwnerID, m.Created, m.Status, m.MsgTypID, m.PrID, t.Subject"), messageId);
    TMessageRecord message;
    // Result columns count from 0, unlike bind positions, which count from 1; the indices follow
    // the column list above.
    message.VerID = query->Int(0);
    message.OwnerID = query->Int(1);
    message.Created = query->DateTime(2);
    message.Status = query->Int(3);
    message.MsgTypID = query->Int(4);
    message.PrID = query->Int(5);
    message.Subject = query->Text(6);
    query->Close();
    return message;
}

TMessageAssign TKovaMessages::GetMessageAssign(int messageId)
{
    KovaQueryPtr query = OpenCurrentVersion(QStringLiteral("t.AssignID, t.Subject"), messageId);
    // The struct holds the subject first while the query selects it second, hence column 1 before
    // column 0.
    TMessageAssign assign{query->Text(1), query->Int(0)};
    query->Close();
    return assign;
}

TMessageModified TKovaMessages::GetMessageLastModified(int messageId)
{
    KovaQueryPtr query = OpenCurrentVersion(QStringLiteral("t.UserID, t.Modified"), messageId);
    TMessageModified modified{query->Int(0), query->DateTime(1)};
    query->Close();
    return modified;
}

QString TKovaMessages::LoadMessageNotes(int messageId)
{
    KovaQueryPtr query = OpenCurrentVersion(QStringLiteral("t.Notes"), messageId);
    // The text is made from the blob while the row is still open; closing comes after.
    const QString notes = TextOfBlob(query->Blob(0));
    query->Close();
    return notes;
}

KovaQueryPtr TKovaMessages::OpenMessageVersions(int messageId)
{
    KovaQueryPtr query = dm_.GetQuery(QStringLiteral(
        "select UserID, AssignID, Modified, Subject, Notes from kova.MSGTRACK where ID=? order by VerID"));
    query->BindInt(1, messageId);
    return query;
}

KovaQueryPtr TKovaMessages::WithForms(const char* forms, KovaQueryPtr query)
{
    query->SetColumnForms(forms);
    return query;
}

// The SQL must have exactly two placeholders, the ID to filter by and then the status. Despite the
// parameter's name the first may be another ID: OpenProjectMessages passes a project's.
KovaQueryPtr TKovaMessages::OpenMessagesOf(const QString& sql, int userId)
{
    KovaQueryPtr query = dm_.GetQuery(sql);
    query->BindInt(1, userId);
    query->BindInt(2, MessageOpen);
    return query;
}

namespace {

// The columns of the message lists, each read in its own form.
const char* const kMessageListForms = "iitiiitssi";

}  // namespace

// The select list, the form string and ReadMessageRow's indices must change together. The ten
// letters pair with the ten columns in order: i for the numbers, t for Created and Modified, s for
// Subject and the project name.
KovaQueryPtr TKovaMessages::OpenMessagesAssignedTo(int userId)
{
    return WithForms(kMessageListForms, OpenMessagesOf(
        QStringLiteral("select m.ID, m.OwnerID, m.Created, m.MsgTypID, m.PrID, t.UserID, t.Modified, t.Subject, "
                       "p.Name, t.AssignID from kova.MESSAGE m, kova.MSGTRACK t, kova.PROJECTS p "
                       "where m.AssignID=? and m.Status=? and m.ID=t.ID and m.VerID=t.VerID and p.ID=m.PrID"),
        userId));
}

KovaQueryPtr TKovaMessages::OpenMessagesOwnedBy(int userId)
{
    return WithForms(kMessageListForms, OpenMessagesOf(
        QStringLiteral("select m.ID, m.OwnerID, m.Created, m.MsgTypID, m.PrID, t.UserID, t.Modified, t.Subject, "
                       "p.Name, t.AssignID from kova.MESSAGE m, kova.MSGTRACK t, kova.PROJECTS p "
                       "where m.OwnerID=? and m.Status=? and m.ID=t.ID and m.VerID=t.VerID and p.ID=m.PrID"),
        userId));
}

// Seven columns without the project ID, so from index 4 on they differ from the other lists: 4 is
// the modifier here but the project there. ReadMessageRow cannot read these rows.
KovaQueryPtr TKovaMessages::OpenProjectMessages(int projectId)
{
    return WithForms("iitiits", OpenMessagesOf(
        QStringLiteral("select m.ID, m.OwnerID, m.Created, m.MsgTypID, t.UserID, t.Modified, t.Subject "
                       "from kova.MESSAGE m, kova.MSGTRACK t "
                       "where m.PrID=? and m.Status=? and m.ID=t.ID and m.VerID=t.VerID"),
        projectId));
}

// Takes the same two placeholders as OpenMessagesOf. One row settles the answer, which is why the
// callers' SQL ends in LIMIT 1.
bool TKovaMessages::HasOpenMessages(const QString& sql, int userId)
{
    KovaQueryPtr query = OpenMessagesOf(sql, userId);
    query->Open();
    const bool any = !query->Eof();
    query->Close();
    return any;
}

bool TKovaMessages::HasMessagesAssignedTo(int userId)
{
    return HasOpenMessages(QStringLiteral("select ID from kova.MESSAGE where AssignID=? and Status=? LIMIT 1"),
                           userId);
}

bool TKovaMessages::HasMessagesOwnedBy(int userId)
{
    return HasOpenMessages(QStringLiteral("select ID from kova.MESSAGE where OwnerID=? and Status=? LIMIT 1"),
                           userId);
}

TMessageRow ReadMessageRow(const TKovaQuery& row)
{
    // A null time stays an empty optional, so comparing two rows tells a missing time from a
    // stored one.
    const auto stamp = [&row](int column) {
        return row.IsNull(column) ? std::nullopt : std::optional<engine::SqlTimeStamp>(row.Stamp(column));
    };
    TMessageRow message;
    message.MsgID = row.Int(0);
    message.OwnerID = row.Int(1);
    message.Created = stamp(2);
    message.MsgTypeID = row.Int(3);
    message.PrID = row.Int(4);
    message.ModifierID = row.Int(5);
    message.Modified = stamp(6);
    message.Subject = row.Text(7);
    message.ProjectName = row.Text(8);
    message.AssignID = row.Int(9);
    return message;
}

void TKovaMessages::FillMessageNode(const TKovaQuery& row, TMessageNodeData& node)
{
    FillMessageNode(ReadMessageRow(row), node);
}

// Writes each member of the node, so it can be refilled without InitMessageNodeData. The names
// come from the caches at this moment; the row itself holds only IDs for users and type.
void TKovaMessages::FillMessageNode(const TMessageRow& row, TMessageNodeData& node)
{
    TKovaUsers& users = caches_.Users;
    TKovaTypeCaches& types = caches_.Types;
    const auto time = [](const std::optional<engine::SqlTimeStamp>& stamp) {
        // A missing time becomes an invalid QDateTime, not the NoDate() a fresh node starts with,
        // so the two compare as different.
        return stamp ? FromSql(*stamp) : QDateTime();
    };
    node.Kind = TMessageNodeData::MessageKind;
    node.MsgID = row.MsgID;
    node.OwnerID = row.OwnerID;
    node.OwnerName = users.GetUserName(node.OwnerID);
    node.Created = time(row.Created);
    node.MsgTypeID = row.MsgTypeID;
    node.MsgTypeName = types.GetMsgTypeName(node.MsgTypeID);
    node.ImgIndex = types.GetMsgTypeImageIndex(node.MsgTypeID);
    node.PrID = row.PrID;
    node.ModifierID = row.ModifierID;
    node.ModifierName = users.GetUserName(node.ModifierID);
    node.Modified = time(row.Modified);
    node.Subject = row.Subject;
    node.ProjectName = row.ProjectName;
    node.AssignID = row.AssignID;
    node.AssignName = users.GetUserName(node.AssignID);
    node.Flag = 0;
}

// The row layout depends on the kind: only AssignedView gives rows FillMessageNode can read, the
// others give projects or logins.
KovaQueryPtr TKovaMessages::OpenMessageView(int viewKind)
{
    switch (viewKind) {
    case ProjectsView: return TKovaProjects(dm_).OpenProjects(-1, -1, QString());
    case AssignedView: return OpenMessagesAssignedTo(dm_.CurrentUserID);
    case FirstUsersView:
    case LastUsersView: return caches_.Users.OpenLoginUsers();
    }
    // Reached for a number outside ViewKind, which the int parameter allows, such as 4 or -1.
    throw EKovaException(QStringLiteral("Nem megjeleníthető üzenet-nézet"));
}

}  // namespace kova::data
