/*
 * Creates, deletes, moves, orders and edits topics in the topic file. A single field is changed by
 * one path: ReadWhole fetches the record, HeadOf lays the head over its bytes, and UpdateWhole
 * writes it back through the same handle, which still stands on that record. Work on several
 * records runs in a TRecordTransaction, and returning without Commit gives up the changes.
 * Operations on a whole branch take their ids from SubtreeIds. Files on disk are outside the
 * transaction, so DeleteTopicTree removes them after the commit.
 */
#include "tools/kbas/structure/KbaStructure.h"

#include "tools/kbas/data/KbaKey.h"
#include "tools/kbas/data/KbaMarks.h"
#include "tools/kbas/data/QuietFiles.h"

#include "base/records/RecordTransaction.h"
#include "base/records/TTopFile.h"
#include "engine/btrcall.h"
#include "schema/records/ATTFILES.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <cstring>
#include <vector>

namespace kbas {

namespace {

constexpr int kStatusNotFound = 4;

// The buffer is zeroed at each call, so nothing of a record read before is left in it. UpdateWhole
// sets no DataLen of its own and writes with the value this read leaves there.
bool ReadWhole(TTopFile& topics, const QByteArray& id, std::vector<char>& record)
{
    record.assign(kTopicReadLength, 0);
    TKey key(id);
    topics.DataLen = kTopicReadLength;
    return topics.btrv(engine::op::kGetEqual, record.data(), 0, key.bytes);
}

// Updates the record the handle stands on. ReadWhole of the same id on the same handle has to come
// right before it; a read of another record in between would move the position.
bool UpdateWhole(TTopFile& topics, const QByteArray& id, std::vector<char>& record)
{
    TKey key(id);
    return topics.btrv(engine::op::kUpdate, record.data(), 0, key.bytes);
}

// A view into the buffer and not a copy: what is written through it is what UpdateWhole sends. It
// is valid only as long as the vector keeps its storage.
TTopicHead& HeadOf(std::vector<char>& record) { return *reinterpret_cast<TTopicHead*>(record.data()); }

} // namespace

// Finds the first match and deletes it until none is left, building the key anew each round. Not
// found is the successful end, also when there was nothing to delete. Any other failure returns
// false with some records already gone, so the callers hold a transaction around it.
bool DeleteAllByKey(TTopFile& file, uint8_t keyNum, const QByteArray& value)
{
    // The larger of the two lengths is taken, so the one buffer fits topic records as well as
    // files with longer ones.
    std::vector<char> record(std::max(file.RecordLength(), kTopicReadLength));
    for (;;) {
        TKey key(value);
        file.DataLen = uint16_t(record.size());
        if (!file.btrv(engine::op::kGetEqual, record.data(), keyNum, key.bytes))
            return file.Status == kStatusNotFound;
        if (!file.btrv(engine::op::kDelete, record.data(), keyNum, key.bytes))
            return false;
    }
}

// The prefix counts towards the width: with the 4 characters of "Re: ", a parent caption of full
// width loses its last 4.
QString ChildCaption(const QString& prefix, const QString& parentCaption)
{
    return (prefix + parentCaption).left(kCaptionWidth);
}

// Works on the text alone and does not look at the disk. With dataDir /data, the stored name
// sub\a.txt gives /data/Kbafiles/sub/a.txt. A name that is empty, absolute, or contains a colon
// gives an empty path.
QString AttachedFilePath(const QString& dataDir, const QString& storedName)
{
    const QString name = QString(storedName).replace(u'\\', u'/').trimmed();
    if (name.isEmpty() || QDir::isAbsolutePath(name) || name.startsWith(u'/') || name.contains(u':'))
        return {};
    // A ".." step is refused wherever it stands, even in a/../b, which would stay inside the
    // folder.
    for (const QString& step : name.split(u'/'))
        if (step == u"..")
            return {};
    const QString root = QDir::cleanPath(dataDir + QStringLiteral("/Kbafiles"));
    const QString path = QDir::cleanPath(root + u'/' + name);
    // A name such as "." cleans to the folder itself and fails here, because the prefix includes
    // the slash.
    return path.startsWith(root + u'/') ? path : QString();
}

// Each topic's children are inserted right behind it in the list being walked, so a parent comes
// before its descendants and siblings keep their order. For A with children B and C, and D below
// B, the list grows from A to A B C and then to A B D C.
QList<QByteArray> SubtreeIds(TTopFile& topics, const QByteArray& id)
{
    QList<QByteArray> ids{id};
    QSet<QByteArray> seen{id};
    // The limit is tested before a topic's children are added, so the last group may go past it.
    for (qsizetype i = 0; i < ids.size() && ids.size() < kMaxChainLength * 100; ++i) {
        std::vector<TTopicHead> children = ReadChildren(topics, ids[i], true);
        SortByOrder(children);
        qsizetype at = i + 1;
        for (const TTopicHead& child : children) {
            const QByteArray childId = IdBytes(child.TopicId);
            // A topic met before is skipped, which ends the walk even when parent links form a
            // ring.
            if (seen.contains(childId))
                continue;
            seen.insert(childId);
            ids.insert(at++, childId);
        }
    }
    return ids;
}

// Conflict means that the parent could not be read, at the start or again during the insert;
// Failed means that the insert did not succeed. The child takes over the parent's private flag.
TStructureOutcome NewChildTopic(TKbaFiles& files, const QByteArray& parentId, const QByteArray& owner, bool comment,
                                TTopicHead& made)
{
    TTopicHead parent{};
    if (!ReadTopicHead(*files.Topics, parentId, parent))
        return TStructureOutcome::Conflict;
    const uint8_t flags = uint8_t((comment ? kFlagComment : 0) | (IsPrivate(parent) ? kFlagPrivate : 0));
    made = NewTopicHead(parentId,
                        ChildCaption(comment ? QStringLiteral("Re: ") : QStringLiteral("Vá: "),
                                     FieldText(parent.Caption, sizeof parent.Caption)),
                        owner, flags, QDateTime::currentDateTime());
    // The type is local to this function, so the catch below takes the vanished parent and nothing
    // else; other exceptions pass through.
    struct TParentGone {};
    try {
        const bool inserted = InsertNewTopic(*files.Topics, made, QChar::fromLatin1(parentId.at(0)),
                                             [&](const TTopicHead& topic) {
                                                 TTopicHead again{};
                                                 // Gone meanwhile: the throw rolls the insert back.
                                                 if (!ReadTopicHead(*files.Topics, parentId, again))
                                                     throw TParentGone{};
                                                 // The parent's private flag may have changed since
                                                 // the first read. When the two differ, flipping the
                                                 // child's bit makes them equal again.
                                                 if (IsPrivate(again) != IsPrivate(topic)) {
                                                     made.Flags ^= kFlagPrivate;
                                                     UpdateTopicHead(*files.Topics, made);
                                                 }
                                                 MarkForOthers(*files.Marks, *files.Users, IdBytes(topic.TopicId), owner);
                                             });
        return inserted ? TStructureOutcome::Done : TStructureOutcome::Failed;
    } catch (const TParentGone&) {
        return TStructureOutcome::Conflict;
    }
}

// The caller provides the transaction. Disk files are only collected in diskFiles, because a
// rollback could not bring them back; after a false return that list must not be acted on.
bool DeleteTopicTreeRecords(TKbaFiles& files, const QByteArray& id, QStringList& diskFiles)
{
    const TQuietFiles quiet{files.Topics.get(), files.AttFiles.get(), files.Marks.get(), files.Keywords.get(),
                            files.Links.get(), files.Bookmarks.get()};
    QList<QByteArray> ids = SubtreeIds(*files.Topics, id);
    // The descendants first, the topic itself last.
    ids.append(ids.takeFirst());
    for (const QByteArray& topic : std::as_const(ids)) {
        schema::ATTFILES_Record file{};
        TKey key(topic);
        files.AttFiles->DataLen = sizeof file;
        for (bool more = files.AttFiles->btrv(engine::op::kGetEqual, &file, 0, key.bytes);
             more && QByteArray(file.TopicId, 8) == topic;
             files.AttFiles->DataLen = sizeof file,
                  more = files.AttFiles->btrv(engine::op::kGetNext, &file, 0, key.bytes)) {
            // The paths have to be gathered before the deletes below, since the names go with the
            // records. A refused name adds no path, but its record is deleted all the same.
            const QString path = AttachedFilePath(files.DataDir, FieldText(file.FileName, sizeof file.FileName));
            if (!path.isEmpty())
                diskFiles << path;
        }
        // Keywords and bookmarks are found by topic on key 1, the other files on key 0. Links go
        // by their from-topic; links of other topics that point here stay, and the link list does
        // not show them.
        if (!DeleteAllByKey(*files.AttFiles, 0, topic) || !DeleteAllByKey(*files.Marks, 0, topic)
            || !DeleteAllByKey(*files.Keywords, 1, topic) || !DeleteAllByKey(*files.Topics, 0, topic)
            || !DeleteAllByKey(*files.Links, 0, topic) || !DeleteAllByKey(*files.Bookmarks, 1, topic))
            return false;
    }
    return true;
}

bool DeleteTopicTree(TKbaFiles& files, const QByteArray& id)
{
    QStringList disk;
    {
        // The block ends the transaction before the first file is removed, so a failure up to the
        // commit leaves every file in place.
        TRecordTransaction transaction(true);
        if (!transaction.Started() || !DeleteTopicTreeRecords(files, id, disk) || !transaction.Commit())
            return false;
    }
    for (const QString& path : std::as_const(disk))
        QFile::remove(path);  // one already gone is no fault
    return true;
}

// Returns the whole flag byte after the change, or -1 on failure, unlike TogglePrivate, which
// returns the new state as 0 or 1.
int ToggleComment(TTopFile& topics, const QByteArray& id)
{
    std::vector<char> record;
    if (!ReadWhole(topics, id, record))
        return -1;
    HeadOf(record).Flags ^= kFlagComment;
    return UpdateWhole(topics, id, record) ? HeadOf(record).Flags : -1;
}

int TogglePrivate(TTopFile& topics, const QByteArray& id)
{
    const TQuietFiles quiet{&topics};
    TRecordTransaction transaction(true);
    if (!transaction.Started())
        return -1;
    std::vector<char> record;
    if (!ReadWhole(topics, id, record))
        return -1;
    // The new state is decided once, by the top topic, and then set on the whole branch instead of
    // being flipped per topic. A private child below a public parent therefore stays private when
    // the parent becomes private.
    const bool makePrivate = !(HeadOf(record).Flags & kFlagPrivate);
    for (const QByteArray& topic : SubtreeIds(topics, id)) {
        if (!ReadWhole(topics, topic, record))
            return -1;
        TTopicHead& head = HeadOf(record);
        head.Flags = uint8_t(makePrivate ? head.Flags | kFlagPrivate : head.Flags & ~kFlagPrivate);
        if (!UpdateWhole(topics, topic, record))
            return -1;
    }
    return transaction.Commit() ? int(makePrivate) : -1;
}

// The rest of the record goes back as it was read; a caption longer than the field is cut.
bool RenameTopic(TTopFile& topics, const QByteArray& id, const QString& caption)
{
    std::vector<char> record;
    if (!ReadWhole(topics, id, record))
        return false;
    SetField(HeadOf(record).Caption, kCaptionWidth, caption.left(kCaptionWidth));
    return UpdateWhole(topics, id, record);
}

// Both positions are stored or neither, since one alone could leave two siblings in the same
// place.
bool StoreSiblingOrder(TTopFile& topics, const QByteArray& first, int firstOrder, const QByteArray& second,
                       int secondOrder)
{
    TRecordTransaction transaction(true);
    if (!transaction.Started())
        return false;
    std::vector<char> record;
    for (const auto& [id, order] : {std::pair(first, firstOrder), std::pair(second, secondOrder)}) {
        if (!ReadWhole(topics, id, record))
            return false;
        HeadOf(record).SiblingPos = order;
        if (!UpdateWhole(topics, id, record))
            return false;
    }
    return transaction.Commit();
}

// Failed covers unusable ids (empty, equal, or with different first characters) and failed writes.
// Conflict means that a record could not be read or that the target lies below the topic: moving A
// under its own grandchild D finds A in D's parent chain, and the move would cut the branch off in
// a ring. A broken chain cannot rule that out and is refused too.
TStructureOutcome MoveTopic(TTopFile& topics, const QByteArray& id, const QByteArray& targetId)
{
    if (id.isEmpty() || targetId.isEmpty() || id.at(0) != targetId.at(0) || id == targetId)
        return TStructureOutcome::Failed;
    TRecordTransaction transaction(true);
    if (!transaction.Started())
        return TStructureOutcome::Failed;
    std::vector<char> record;
    TTopicHead target{};
    bool broken = false;
    // Through the writing handle: its reads hold the file until the commit.
    // The moved record is read last, whole, for the update.
    if (!ReadTopicHead(topics, targetId, target) || ParentChain(topics, targetId, &broken).contains(id) || broken
        || !ReadWhole(topics, id, record))
        return TStructureOutcome::Conflict;
    // Only the parent id changes. The topics below name the moved one as their parent and so come
    // along untouched.
    std::memcpy(HeadOf(record).ParentId, targetId.constData(), 8);
    if (!UpdateWhole(topics, id, record))
        return TStructureOutcome::Failed;
    return transaction.Commit() ? TStructureOutcome::Done : TStructureOutcome::Failed;
}

// The time of day becomes midnight. An invalid date is refused before the record is read.
bool SetTopicDate(TTopFile& topics, const QByteArray& id, const QDate& date)
{
    std::vector<char> record;
    if (!date.isValid() || !ReadWhole(topics, id, record))
        return false;
    TKbaTopicIds::StampDateTime(HeadOf(record), QDateTime(date, QTime(0, 0)));
    return UpdateWhole(topics, id, record);
}

bool SetTopicIcon(TTopFile& topics, const QByteArray& id, int libraryIndex)
{
    std::vector<char> record;
    if (!ReadWhole(topics, id, record))
        return false;
    // Index 3 is stored as kLibraryIconBase + 3, and a negative index stores 0.
    HeadOf(record).Icon = libraryIndex < 0 ? 0 : kLibraryIconBase + libraryIndex;
    return UpdateWhole(topics, id, record);
}

// An empty target ends the alias: the flag becomes a space and the target field takes the
// TopLevelParent value.
TStructureOutcome SetAliasTarget(TTopFile& topics, const QByteArray& id, const QByteArray& target)
{
    TRecordTransaction transaction(true);
    if (!transaction.Started())
        return TStructureOutcome::Failed;
    TTopicHead shown{};
    // The target is read only to make sure that it exists. This has to come before ReadWhole,
    // because it moves the handle off the record to be updated.
    if (!target.isEmpty() && !ReadTopicHead(topics, target, shown))
        return TStructureOutcome::Conflict;
    std::vector<char> record;
    if (!ReadWhole(topics, id, record))
        return TStructureOutcome::Conflict;
    TTopicHead& head = HeadOf(record);
    head.AliasFlag = target.isEmpty() ? ' ' : 1;
    const QByteArray field = target.isEmpty() ? TopLevelParent() : target;
    std::memcpy(head.AliasTarget, field.constData(), sizeof head.AliasTarget);
    if (!UpdateWhole(topics, id, record) || !transaction.Commit())
        return TStructureOutcome::Failed;
    return TStructureOutcome::Done;
}

} // namespace kbas
