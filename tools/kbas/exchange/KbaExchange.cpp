/*
 * Copies topic records from a source topic file into the open one, either a chosen subtree under
 * new ids or a whole id family under the ids it already has. Both runs open a transaction and move
 * each record through one raw buffer together with its stored length, so text and fields need no
 * interpreting. ImportSubtree lists the tree first and then writes it, because a child needs its
 * parent's new id. UpdateFamily deletes before it copies, since the copies keep their ids.
 * Returning before Commit is the failure path, and FailedId then names where the run stopped.
 */
#include "tools/kbas/exchange/KbaExchange.h"

#include "tools/kbas/data/KbaKey.h"
#include "tools/kbas/data/KbaTopics.h"
#include "tools/kbas/data/QuietFiles.h"
#include "tools/kbas/structure/KbaStructure.h"

#include "base/records/RecordTransaction.h"
#include "base/records/TTopFile.h"
#include "engine/RecordFiles.h"
#include "engine/btrcall.h"

#include <QFile>
#include <QSet>

#include <cstring>
#include <vector>

namespace kbas {

namespace {

constexpr int kIdWidth = 8;

// A whole topic record as stored: the fixed part, the text's length and
// the text.
struct TWholeTopic {
    // One buffer of the largest read serves a whole run; only the first Length bytes belong to the
    // record read last.
    std::vector<char> Bytes = std::vector<char>(kTopicReadLength);
    uint16_t Length = 0;
    // A view into Bytes, so an id set through it is what InsertWhole stores.
    TTopicHead& Head() { return *reinterpret_cast<TTopicHead*>(Bytes.data()); }
};

// DataLen goes in as the room in the buffer and comes back as the length of the record read. On
// false Length still belongs to an earlier record, so topic must not be written.
bool ReadWhole(TTopFile& file, uint16_t op, const QByteArray& id, TWholeTopic& topic)
{
    TKey key(id);
    file.DataLen = kTopicReadLength;
    if (!file.btrv(op, topic.Bytes.data(), 0, key.bytes))
        return false;
    topic.Length = file.DataLen;
    return true;
}

// Writes Length bytes, not the whole buffer, so a short topic stays short. The key comes from the
// record itself: change the id in Head before the call.
bool InsertWhole(TTopFile& file, TWholeTopic& topic)
{
    TKey key(IdBytes(topic.Head().TopicId));
    file.DataLen = topic.Length;
    return file.btrv(engine::op::kInsert, topic.Bytes.data(), 0, key.bytes);
}

struct TCopy {
    QByteArray SourceId;
    QByteArray NewParent;  // empty: the parent's new id, known once it is written
    // Position of the parent in the list of copies; -1 marks the chosen topic, the one entry with
    // NewParent in use.
    int ParentIndex = -1;
};

} // namespace

std::unique_ptr<TTopFile> OpenSourceTopics(const QString& folder)
{
    QString dir = folder;
    if (!dir.endsWith(u'/'))
        dir += u'/';
    if (!engine::RecordFileExists(QFile::encodeName(dir + QString::fromLatin1(kTopicFileName)).toStdString()))
        return nullptr;
    return std::make_unique<TTopFile>(dir, QString::fromLatin1(kTopicFileName), -2, nullptr);
}

QString ExchangeFailure(const TExchangeResult& result)
{
    return QStringLiteral("A(z) %1 téma nem írható, az adatbázis nem változott.").arg(QString::fromLatin1(result.FailedId));
}

TExchangeResult ImportSubtree(TTopFile& source, const QByteArray& sourceId, TTopFile& target,
                              const QByteArray& targetParent, QChar letter)
{
    TExchangeResult result;
    // The copies in tree order, read before the transaction: the source is
    // another database, nothing of it changes here.
    std::vector<TCopy> copies;
    QSet<QByteArray> seen;
    TTopicHead chosen{};
    // Nothing to copy is not a failure: Done with Copied at 0 and no FailedId.
    if (!ReadTopicHead(source, sourceId, chosen) || IsPrivate(chosen)) {
        result.Done = true;
        return result;
    }
    // Each topic is listed before its children, so ParentIndex is less than the topic's own index.
    // For A with children B and C, and D below B, the list is A(-1), B(0), D(1), C(0). The lambda
    // gets itself as an argument because it cannot call itself by name.
    const auto walk = [&](auto&& self, const QByteArray& id, int parentIndex) -> void {
        if (seen.contains(id))
            return;  // a damaged source's loop
        seen.insert(id);
        copies.push_back({id, parentIndex < 0 ? targetParent : QByteArray(), parentIndex});
        const int index = int(copies.size()) - 1;
        std::vector<TTopicHead> children = ReadChildren(source, id, false);
        SortByOrder(children);
        for (const TTopicHead& child : children)
            self(self, IdBytes(child.TopicId), index);
    };
    walk(walk, sourceId, -1);

    const TQuietFiles quiet{&target};
    TRecordTransaction transaction(true);
    if (!transaction.Started()) {
        result.FailedId = sourceId;
        return result;
    }
    // Runs parallel to copies; an entry left empty means that topic was not written, which makes
    // its children drop out in turn.
    std::vector<QByteArray> newIds(copies.size());
    TWholeTopic topic;
    for (size_t n = 0; n < copies.size(); ++n) {
        const TCopy& copy = copies[n];
        if (!ReadWhole(source, engine::op::kGetEqual, copy.SourceId, topic))
            continue;  // gone meanwhile: passed over with its subtree
        const QByteArray parent = copy.ParentIndex < 0 ? copy.NewParent : newIds[size_t(copy.ParentIndex)];
        if (copy.ParentIndex >= 0 && parent.isEmpty())
            continue;  // below a topic passed over
        // Asked for anew in each round, after the previous insert, so that the ids already given
        // out in this run count as taken.
        const QByteArray id = TKbaTopicIds(target).NewTopicId(letter);
        std::memcpy(topic.Head().TopicId, id.constData(), kIdWidth);
        std::memcpy(topic.Head().ParentId, TopicIdKey(QString::fromLatin1(parent)).constData(), kIdWidth);
        if (id.size() != kIdWidth || !InsertWhole(target, topic)) {
            result.FailedId = copy.SourceId;
            return result;
        }
        newIds[n] = id;
        ++result.Copied;
    }
    if (!transaction.Commit()) {
        result.FailedId = sourceId;
        return result;
    }
    result.Done = true;
    return result;
}

TExchangeResult UpdateFamily(TKbaFiles& files, TTopFile& source, QChar letter)
{
    TExchangeResult result;
    const QByteArray family = TopicIdKey(QString(letter)).left(1);
    QStringList disk;
    {
        const TQuietFiles quiet{files.Topics.get()};
        TRecordTransaction transaction(true);
        if (!transaction.Started()) {
            result.FailedId = family;
            return result;
        }
        // Private topics are included here; left in place, they could hold an id that the copy
        // below inserts again.
        for (const TTopicHead& head : ReadChildren(*files.Topics, TopLevelParent(), true)) {
            const QByteArray id = IdBytes(head.TopicId);
            if (id.startsWith(family) && !DeleteTopicTreeRecords(files, id, disk)) {
                result.FailedId = id;
                return result;
            }
        }
        TWholeTopic topic;
        // Starts at the lowest id of the family, "B0000000" for B, and steps on from the id just
        // read until one begins with another letter. Private source topics are copied too, as
        // nothing here tests for them.
        for (bool found = ReadWhole(source, engine::op::kGetGreaterOrEqual, family + "0000000", topic);
             found && IdBytes(topic.Head().TopicId).startsWith(family);
             found = ReadWhole(source, engine::op::kGetNext, IdBytes(topic.Head().TopicId), topic)) {
            if (!InsertWhole(*files.Topics, topic)) {
                result.FailedId = IdBytes(topic.Head().TopicId);
                return result;
            }
            ++result.Copied;
        }
        if (!transaction.Commit()) {
            result.FailedId = family;
            return result;
        }
    }
    // A removed file cannot be brought back by an abort, so the paths are only collected while the
    // transaction is open.
    for (const QString& path : std::as_const(disk))
        QFile::remove(path);
    result.Done = true;
    return result;
}

} // namespace kbas
