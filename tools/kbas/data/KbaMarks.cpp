/*
 * Stores who has not yet read which topic and looks the marks up by topic (key 0), by user (key 1)
 * or by the pair (key 2). Every engine call goes through Run. A delete follows a read of the same
 * mark, because the engine deletes the record it stands on. MarkForOthers and MarkForEverybody
 * take their users from the user file and leave the writing to MarkUnread.
 */
#include "tools/kbas/data/KbaMarks.h"

#include "tools/kbas/data/KbaKey.h"
#include "tools/kbas/data/KbaTopics.h"

#include "base/records/TTopFile.h"
#include "engine/btrcall.h"
#include "schema/records/NEWDAT.h"

#include <cstring>

namespace kbas {

namespace {

using TMark = schema::NEWDAT_Record;

TMark MarkOf(const QByteArray& topicId, const QByteArray& userId)
{
    TMark mark;
    std::memcpy(mark.TopicId, topicId.leftJustified(8, ' ', true).constData(), 8);
    std::memcpy(mark.UserId, userId.leftJustified(6, ' ', true).constData(), 6);
    return mark;
}

bool Run(TTopFile& marks, uint16_t op, TMark& mark, uint8_t keyNum, TKey& key)
{
    // Set before each call, because the engine puts the length of what it read there.
    marks.DataLen = sizeof mark;
    return marks.btrv(op, &mark, keyNum, key.bytes);
}

QByteArray PairKey(const QByteArray& topicId, const QByteArray& userId)
{
    // Key 2 takes the two blank-padded ids just as they lie in the record, so the record's own
    // bytes serve as the key value.
    const TMark mark = MarkOf(topicId, userId);
    return QByteArray(reinterpret_cast<const char*>(&mark), sizeof mark);
}

// The administrator is skipped either way; the flag only decides whether the guest's name is
// compared in lower case or must match kGuestName exactly.
bool Skipped(const TUserRecord& user, bool skipGuestAnyCase)
{
    if (QByteArray(user.UserId, 6) == kAdminId)
        return true;
    const QString name = UserName(user);
    return skipGuestAnyCase ? name.toLower() == QLatin1String("borvika") : name == QLatin1String(kGuestName);
}

} // namespace

bool MarkUnread(TTopFile& marks, const QByteArray& topicId, const QByteArray& userId)
{
    TMark mark = MarkOf(topicId, userId);
    TKey key(PairKey(topicId, userId));
    const bool errorBox = marks.ErrorMsg;
    marks.ErrorMsg = false;  // an existing pair is no error
    const bool inserted = Run(marks, engine::op::kInsert, mark, 2, key);
    marks.ErrorMsg = errorBox;
    // Status still belongs to the insert; 5 means the pair was already there.
    return inserted || marks.Status == 5;
}

void MarkForOthers(TTopFile& marks, TTopFile& users, const QByteArray& topicId, const QByteArray& currentUser)
{
    for (const TUserRecord& user : AllUsers(users)) {
        if (!Skipped(user, false) && QByteArray(user.UserId, 6) != currentUser)
            MarkUnread(marks, topicId, QByteArray(user.UserId, 6));
    }
}

void MarkForEverybody(TTopFile& marks, TTopFile& users, const QByteArray& topicId)
{
    for (const TUserRecord& user : AllUsers(users)) {
        if (!Skipped(user, true))
            MarkUnread(marks, topicId, QByteArray(user.UserId, 6));
    }
}

bool ClearMark(TTopFile& marks, const QByteArray& topicId, const QByteArray& userId)
{
    TMark mark{};
    TKey key(PairKey(topicId, userId));
    // Finding no mark to clear counts as success; false comes only from a refused delete.
    if (!Run(marks, engine::op::kGetEqual, mark, 2, key))
        return true;
    return Run(marks, engine::op::kDelete, mark, 2, key);
}

void ClearAllOfUser(TTopFile& marks, const QByteArray& userId)
{
    TMark mark{};
    TKey key(userId);
    while (Run(marks, engine::op::kGetEqual, mark, 1, key))
        Run(marks, engine::op::kDelete, mark, 1, key);
}

QList<QByteArray> TopicsOfUser(TTopFile& marks, const QByteArray& userId)
{
    QList<QByteArray> topics;
    TMark mark{};
    TKey key(userId);
    // The id goes into the key as given, so it must have its full 6 bytes. The first mark is found
    // by value, then key 1 is followed until another user's mark or the end.
    for (bool found = Run(marks, engine::op::kGetEqual, mark, 1, key); found && QByteArray(mark.UserId, 6) == userId;
         found = Run(marks, engine::op::kGetNext, mark, 1, key))
        topics << QByteArray(mark.TopicId, 8);
    return topics;
}

int CountOfUser(TTopFile& marks, const QByteArray& userId)
{
    return int(TopicsOfUser(marks, userId).size());
}

bool IsUnread(TTopFile& marks, const QByteArray& topicId, const QByteArray& userId)
{
    TMark mark{};
    TKey key(PairKey(topicId, userId));
    return Run(marks, engine::op::kGetEqual, mark, 2, key);
}

bool ClearTopic(TTopFile& marks, const QByteArray& topicId)
{
    TMark mark{};
    // With marks for three users there are three deletes, and the fourth look-up finds nothing and
    // ends the loop.
    TKey key(topicId);
    // A delete refused would find the same mark again: the walk stops there.
    while (Run(marks, engine::op::kGetEqual, mark, 0, key))
        if (!Run(marks, engine::op::kDelete, mark, 0, key))
            return false;
    return true;
}

} // namespace kbas
