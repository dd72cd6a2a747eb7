// The bookmark file: one record (user, topic) per bookmark, found by the
// key of the pair, which lists a user's bookmarks in topic-id order.
#pragma once

#include <QByteArray>
#include <QList>

class TTopFile;

namespace kbas {

enum class TBookmarkAdd { Added, Exists, Failed };

// The look-up and the insert in one transaction.
TBookmarkAdd AddBookmark(TTopFile& bookmarks, const QByteArray& userId, const QByteArray& topicId);
// False when the pair was not there or its delete was refused.
bool RemoveBookmark(TTopFile& bookmarks, const QByteArray& userId, const QByteArray& topicId);
// The user's bookmarked topic ids in topic-id order, each once.
QList<QByteArray> BookmarksOf(TTopFile& bookmarks, const QByteArray& userId);

} // namespace kbas
