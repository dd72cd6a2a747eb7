/*
 * Adds, removes and lists bookmark records through btrv calls on one key. The fixed-width,
 * blank-padded record doubles as the key value, so looking up a pair means building its record
 * first. The two changing functions work inside a transaction and commit only after the last call
 * has succeeded. The file object is the caller's, and its DataLen and current position change with
 * the calls.
 */
#include "tools/kbas/bookmarks/KbaBookmarks.h"

#include "tools/kbas/data/KbaKey.h"

#include "base/records/RecordTransaction.h"
#include "base/records/TTopFile.h"
#include "engine/btrcall.h"
#include "schema/records/BOOKMARK.h"

#include <cstring>

namespace kbas {

namespace {

using TBookmark = schema::BOOKMARK_Record;
constexpr uint8_t kPairKey = 2;

// Both ids are brought to their exact field width: shorter ones are filled with blanks on the
// right, longer ones are cut. The user id "AB" is stored as "AB" and four blanks. There is no
// terminating zero, so the fields must be read with their lengths.
TBookmark BookmarkOf(const QByteArray& userId, const QByteArray& topicId)
{
    TBookmark bookmark;
    std::memcpy(bookmark.UserId, userId.leftJustified(6, ' ', true).constData(), 6);
    std::memcpy(bookmark.TopicId, topicId.leftJustified(8, ' ', true).constData(), 8);
    return bookmark;
}

// The key is a byte copy of the whole record, so it matches only while the record consists of the
// key's fields in the key's order.
QByteArray PairKey(const TBookmark& bookmark)
{
    return QByteArray(reinterpret_cast<const char*>(&bookmark), sizeof bookmark);
}

// DataLen is set before each call because it belongs to the shared file object and may hold
// another length from an earlier call.
bool Run(TTopFile& bookmarks, uint16_t op, TBookmark& bookmark, TKey& key)
{
    bookmarks.DataLen = sizeof bookmark;
    return bookmarks.btrv(op, &bookmark, kPairKey, key.bytes);
}

} // namespace

TBookmarkAdd AddBookmark(TTopFile& bookmarks, const QByteArray& userId, const QByteArray& topicId)
{
    TRecordTransaction transaction(true);
    TBookmark bookmark = BookmarkOf(userId, topicId);
    TKey key(PairKey(bookmark));
    TBookmark found{};
    // The look-up reads into its own buffer, so the record to insert stays as it was built.
    if (Run(bookmarks, engine::op::kGetEqual, found, key))
        return TBookmarkAdd::Exists;
    if (!Run(bookmarks, engine::op::kInsert, bookmark, key))
        return TBookmarkAdd::Failed;
    transaction.Commit();
    return TBookmarkAdd::Added;
}

bool RemoveBookmark(TTopFile& bookmarks, const QByteArray& userId, const QByteArray& topicId)
{
    TRecordTransaction transaction(true);
    TKey key(PairKey(BookmarkOf(userId, topicId)));
    TBookmark found{};
    // The delete acts on the record the look-up has just made current, so the order matters; when
    // the look-up fails, the delete is not tried.
    if (!Run(bookmarks, engine::op::kGetEqual, found, key) || !Run(bookmarks, engine::op::kDelete, found, key))
        return false;
    transaction.Commit();
    return true;
}

QList<QByteArray> BookmarksOf(TTopFile& bookmarks, const QByteArray& userId)
{
    QList<QByteArray> topics;
    // From the user's id and eight zero bytes: the first of the user's pairs.
    TKey key(userId.leftJustified(6, ' ', true) + QByteArray(8, '\0'));
    TBookmark bookmark{};
    // The key is ordered by user first, so the walk can stop at the first record of another user
    // or at the end of the file. The id is compared in its padded form, as it is stored.
    for (bool found = Run(bookmarks, engine::op::kGetGreaterOrEqual, bookmark, key);
         found && QByteArray(bookmark.UserId, 6) == userId.leftJustified(6, ' ', true);
         found = Run(bookmarks, engine::op::kGetNext, bookmark, key)) {
        const QByteArray topic(bookmark.TopicId, 8);
        // Two workstations adding the same pair at once leave it twice.
        if (topics.isEmpty() || topics.constLast() != topic)
            topics << topic;
    }
    return topics;
}

} // namespace kbas
