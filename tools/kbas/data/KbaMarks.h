// Unread marks (NEWDAT.BDT): a record (topic, user) means the topic is
// unread for that user; at most one per pair (key 2 is unique).
#pragma once

#include "tools/kbas/data/KbaUsers.h"

#include <QByteArray>
#include <QList>

class TTopFile;

namespace kbas {

// Every user except the one given, the administrator and "BORVIKA".
void MarkForOthers(TTopFile& marks, TTopFile& users, const QByteArray& topicId, const QByteArray& currentUser);
// Every user except the administrator and "borvika" in any case.
void MarkForEverybody(TTopFile& marks, TTopFile& users, const QByteArray& topicId);
// One pair; an existing one stays and counts as success.
bool MarkUnread(TTopFile& marks, const QByteArray& topicId, const QByteArray& userId);
bool ClearMark(TTopFile& marks, const QByteArray& topicId, const QByteArray& userId);
void ClearAllOfUser(TTopFile& marks, const QByteArray& userId);
int CountOfUser(TTopFile& marks, const QByteArray& userId);
QList<QByteArray> TopicsOfUser(TTopFile& marks, const QByteArray& userId);
bool IsUnread(TTopFile& marks, const QByteArray& topicId, const QByteArray& userId);
// Every mark of a topic, for its deletion; false when a delete was refused
// (the marks left from there on stay).
bool ClearTopic(TTopFile& marks, const QByteArray& topicId);

} // namespace kbas
