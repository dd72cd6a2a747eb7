// KOVA's internal messages between users (MESSAGE) and their versions
// (MSGTRACK). A message keeps its changes as versions, like an event: a new
// message is stored with version 0, its first version row gets 1, and the
// caller then makes it the current one with SetMessageVersion, all in one
// transaction. A message is open (0) until it is closed (2).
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

// MESSAGE.Status.
enum KovaMessageStatus { MessageOpen = 0, MessageClosed = 2 };

// GetMessage: the message with its current version's subject.
struct TMessageRecord {
    int VerID = 0;
    QString Subject;
    int OwnerID = -1;
    QDateTime Created;
    int Status = MessageOpen;
    int MsgTypID = -1;
    int PrID = -1;
};

// GetMessageAssign: the current version's subject and addressee.
struct TMessageAssign {
    QString Subject;
    int AssignID = -1;
};

// GetMessageLastModified: who wrote the current version, and when.
struct TMessageModified {
    int UserID = -1;
    QDateTime Modified;
};

// A node of the message tree, filled from a row of the message lists.
struct TMessageNodeData {
    static constexpr uint8_t MessageKind = 1;

    uint8_t Kind = MessageKind;
    int PrID = -1;
    int MsgID = -1;
    QString Subject;
    int OwnerID = -1;
    QString OwnerName;
    QDateTime Created = NoDate();
    QDateTime Modified = NoDate();
    uint8_t Flag = 0;
    int MsgTypeID = -1;
    QString MsgTypeName;
    int ModifierID = -1;
    QString ModifierName;
    int AssignID = -1;
    QString AssignName;
    int ImgIndex = -1;
    QString ProjectName;

    bool operator==(const TMessageNodeData&) const = default;
};

// A row of OpenMessagesAssignedTo or OpenMessagesOwnedBy as stored, no
// name looked up and no local time made: what a poll compares with the row
// it listed before.
struct TMessageRow {
    int MsgID = -1;
    int OwnerID = -1;
    std::optional<engine::SqlTimeStamp> Created;
    int MsgTypeID = -1;
    int PrID = -1;
    int ModifierID = -1;
    std::optional<engine::SqlTimeStamp> Modified;
    QString Subject;
    QString ProjectName;
    int AssignID = -1;

    bool operator==(const TMessageRow&) const = default;
};

// The current row of OpenMessagesAssignedTo or OpenMessagesOwnedBy.
TMessageRow ReadMessageRow(const TKovaQuery& row);

// A message node as the tree starts it: kind 1, no IDs, no texts, no dates.
void InitMessageNodeData(TMessageNodeData& node);

class TKovaMessages {
public:
    // The kinds OpenMessageView shows; both kinds of users list the logins.
    enum ViewKind { ProjectsView = 0, AssignedView = 1, FirstUsersView = 2, LastUsersView = 3 };

    TKovaMessages(TKovaDM& dm, TKovaCaches& caches) : dm_(dm), caches_(caches) {}

    // A new open message of the current user, created now, at version 0; its
    // ID.
    int InsertMessage(int msgTypeId, int projectId, int assignId);
    // The next version of the message by the current user, now; its number.
    // In the caller's transaction no other workstation takes that number
    // before it ends; outside one, a number taken meanwhile raises
    // EKovaDatabaseError (status 5) and nothing is written.
    int AddMessageVersion(int messageId, int assignId, const QString& notes, const QString& subject);
    void SetMessageVersion(int messageId, int version, int assignId);
    void SetMessageStatus(int messageId, int status);
    void CloseMessage(int messageId);

    // These raise "Nem található a(z) %d kódú üzenet rekord." for a message
    // (or a current version) that is not stored.
    TMessageRecord GetMessage(int messageId);
    TMessageAssign GetMessageAssign(int messageId);
    TMessageModified GetMessageLastModified(int messageId);
    QString LoadMessageNotes(int messageId);

    // UserID, AssignID, Modified, Subject, Notes, in version order.
    KovaQueryPtr OpenMessageVersions(int messageId);
    // The open messages addressed to or written by the user with their
    // current version and project name: m.ID, OwnerID, Created, MsgTypID,
    // PrID, t.UserID, Modified, Subject, p.Name, t.AssignID. A deleted
    // project is still a row, so its messages are listed.
    KovaQueryPtr OpenMessagesAssignedTo(int userId);
    KovaQueryPtr OpenMessagesOwnedBy(int userId);
    // A project's open messages: m.ID, OwnerID, Created, MsgTypID, UserID,
    // Modified, Subject.
    KovaQueryPtr OpenProjectMessages(int projectId);
    bool HasMessagesAssignedTo(int userId);
    bool HasMessagesOwnedBy(int userId);

    // The node of the current row of OpenMessagesAssignedTo or
    // OpenMessagesOwnedBy, with the users' and the type's names.
    void FillMessageNode(const TKovaQuery& row, TMessageNodeData& node);
    void FillMessageNode(const TMessageRow& row, TMessageNodeData& node);

    // The first level of a message view: every live project (0), the
    // messages addressed to the current user (1), the enabled logins (2 and
    // 3); any other kind raises "Nem megjeleníthető üzenet-nézet".
    KovaQueryPtr OpenMessageView(int viewKind);

private:
    KovaQueryPtr OpenMessagesOf(const QString& userColumnCondition, int userId);
    static KovaQueryPtr WithForms(const char* forms, KovaQueryPtr query);
    bool HasOpenMessages(const QString& sql, int userId);
    // The current version's row of the message, opened; raises when none.
    KovaQueryPtr OpenCurrentVersion(const QString& columns, int messageId);

    TKovaDM& dm_;
    TKovaCaches& caches_;
};

}  // namespace kova::data
