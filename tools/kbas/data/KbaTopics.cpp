/*
 * Reads and writes topic records: a fixed part of 111 bytes, then, for a topic with text, a
 * two-byte length and the text. Key 0 finds a topic by its id; key 1 runs by parent id and gives
 * the tree. Ids are compared as whole 8-byte blocks, so they must be passed padded, as TopicIdKey
 * and IdBytes give them. A new topic starts in NewTopicHead and gets its id in InsertNewTopic.
 */
#include "tools/kbas/data/KbaTopics.h"

#include "tools/kbas/data/KbaFiles.h"
#include "tools/kbas/data/KbaKey.h"

#include "base/core/CodePage.h"
#include "base/records/RecordTransaction.h"
#include "base/records/TTopFile.h"
#include "engine/btrcall.h"

#include <QSet>

#include <algorithm>
#include <cstring>

namespace kbas {

namespace {

constexpr int kIdWidth = 8;
constexpr int kCounterDigits = 7;

bool Step(TTopFile& topics, uint16_t op, TTopicHead& head, uint8_t keyNum, TKey& key)
{
    // Asks for the fixed part only, so the tree walks do not fetch texts; set each time because
    // the engine changes it.
    topics.DataLen = kTopicFixedLength;
    return topics.btrv(op, &head, keyNum, key.bytes);
}

// The counter of an id of the letter's family; -1 when it is no number.
int Counter(const QByteArray& id)
{
    bool ok = false;
    const int n = id.mid(1, kCounterDigits).toInt(&ok);
    // Exactly seven characters that read as a number: "A0000012" gives 12, while "A12" and
    // "A-000001" give -1.
    return ok && id.mid(1, kCounterDigits).size() == kCounterDigits && n >= 0 ? n : -1;
}

QByteArray IdOf(QChar letter, int counter)
{
    return ToCp1250(QString(letter)).left(1) + QByteArray::number(counter).rightJustified(kCounterDigits, '0');
}

} // namespace

QByteArray FieldBytes(const QString& text, int width)
{
    // Cut or padded after the conversion, since the width counts Windows-1250 bytes: "abc" at
    // width 5 becomes "abc" and two blanks.
    return ToCp1250(text).leftJustified(width, ' ', true);
}

void SetField(char* field, int width, const QString& text)
{
    std::memcpy(field, FieldBytes(text, width).constData(), size_t(width));
}

QString FieldText(const char* field, int width)
{
    return FromCp1250(QByteArrayView(field, width)).trimmed();
}

QByteArray IdBytes(const char* field)
{
    return QByteArray(field, kIdWidth);
}

QByteArray TopicIdKey(const QString& id)
{
    return FieldBytes(id, kIdWidth);
}

TTopicHead NewTopicHead(const QByteArray& parentId, const QString& caption, const QByteArray& owner,
                        uint8_t flags, const QDateTime& moment)
{
    TTopicHead head;
    std::memset(&head, 0, sizeof head);
    // Stays blank until InsertNewTopic puts the id in.
    std::memset(head.TopicId, ' ', kIdWidth);
    std::memcpy(head.ParentId, parentId.leftJustified(kIdWidth, ' ', true).constData(), kIdWidth);
    SetField(head.Caption, sizeof head.Caption, caption);
    std::memcpy(head.Owner, owner.leftJustified(sizeof head.Owner, ' ', true).constData(), sizeof head.Owner);
    head.Flags = flags;
    // The largest value the field takes, so SortByOrder puts a new topic behind siblings with a
    // smaller order.
    head.SiblingPos = kNewTopicOrder;
    head.AliasFlag = ' ';
    std::memset(head.AliasTarget, ' ', sizeof head.AliasTarget);
    std::memset(head.res96, ' ', sizeof head.res96);
    TKbaTopicIds::StampDateTime(head, moment);
    return head;
}

void TKbaTopicIds::StampDateTime(TTopicHead& head, const QDateTime& moment)
{
    const QDate date = moment.date();
    const QTime time = moment.time();
    // One byte cannot hold the year, so 2024 is stored as 20 and 24; DateText joins the two again.
    head.Changed[0] = uint8_t(date.year() / 100);
    head.Changed[1] = uint8_t(date.year() % 100);
    head.Changed[2] = uint8_t(date.month());
    head.Changed[3] = uint8_t(date.day());
    head.ChangedTime[0] = uint8_t(time.hour());
    head.ChangedTime[1] = uint8_t(time.minute());
}

QString DateText(const TTopicHead& head)
{
    const auto two = [](int n) { return QString::number(n).rightJustified(2, u'0'); };
    return two(head.Changed[0]) + two(head.Changed[1]) + u'.' + two(head.Changed[2]) + u'.' + two(head.Changed[3])
        + u' ' + two(head.ChangedTime[0]) + u':' + two(head.ChangedTime[1]);
}

bool IsComment(const TTopicHead& head) { return head.Flags & kFlagComment; }
bool IsPrivate(const TTopicHead& head) { return head.Flags & kFlagPrivate; }
// Compared with 1, not tested for non-zero: NewTopicHead fills this flag with a blank, which is
// 32.
bool IsAlias(const TTopicHead& head) { return head.AliasFlag == 1; }

bool ReadTopicHead(TTopFile& topics, const QByteArray& id, TTopicHead& head)
{
    TKey key(id);
    return Step(topics, engine::op::kGetEqual, head, 0, key);
}

bool ReadTopicText(TTopFile& topics, const QByteArray& id, TTopicText& topic)
{
    std::vector<char> record(kTopicReadLength);
    TKey key(id);
    topics.DataLen = kTopicReadLength;
    if (!topics.btrv(engine::op::kGetEqual, record.data(), 0, key.bytes))
        return false;
    std::memcpy(&topic.Head, record.data(), kTopicFixedLength);
    topic.Text.clear();
    topic.HasText = topics.DataLen >= kTopicFixedLength + 1;
    if (topic.HasText) {
        uint16_t length = 0;
        std::memcpy(&length, record.data() + kTopicFixedLength, sizeof length);
        // The stored length is held against the bytes that came. A record of 123 bytes yields at
        // most 10 bytes of text, even if its length field says 500; one of 112 bytes gives -1,
        // which becomes an empty text.
        const int stored = std::min<int>(length, int(topics.DataLen) - kTopicTextAt);
        topic.Text = QByteArray(record.data() + kTopicTextAt, std::max(stored, 0));
    }
    return true;
}

TTextSave WriteTopicText(TTopFile& topics, const QByteArray& id, const QByteArray& text, bool plain)
{
    // This limit also keeps the length field and the record length, 57113 at most, within 16 bits.
    if (text.size() > kTopicTextLimit)
        return TTextSave::TooLarge;
    std::vector<char> record(kTopicReadLength);
    TKey key(id);
    topics.DataLen = kTopicFixedLength;
    if (!topics.btrv(engine::op::kGetEqual, record.data(), 0, key.bytes))
        return TTextSave::Missing;
    auto& flags = reinterpret_cast<TTopicHead*>(record.data())->Flags;
    // The other flags stay: a private topic's 4 becomes 6 when plain and 4 again when not.
    flags = plain ? (flags | kFlagPlain) : (flags & ~kFlagPlain);
    const auto length = uint16_t(text.size());
    std::memcpy(record.data() + kTopicFixedLength, &length, sizeof length);
    std::memcpy(record.data() + kTopicTextAt, text.constData(), size_t(text.size()));
    // Ten bytes of text make a record of 123 bytes. An empty text makes one of 111, so the zero
    // length put in the buffer is not stored.
    topics.DataLen = text.isEmpty() ? kTopicFixedLength : uint16_t(kTopicTextAt + text.size());
    return topics.btrv(engine::op::kUpdate, record.data(), 0, key.bytes) ? TTextSave::Saved : TTextSave::Missing;
}

bool UpdateTopicHead(TTopFile& topics, const TTopicHead& head)
{
    std::vector<char> record(kTopicReadLength);
    TKey key(IdBytes(head.TopicId));
    topics.DataLen = kTopicReadLength;
    if (!topics.btrv(engine::op::kGetEqual, record.data(), 0, key.bytes))
        return false;
    // The read took the whole record and left its length in DataLen, so the update writes the same
    // length back with only the first 111 bytes replaced.
    std::memcpy(record.data(), &head, kTopicFixedLength);
    return topics.btrv(engine::op::kUpdate, record.data(), 0, key.bytes);
}

std::vector<TTopicHead> ReadChildren(TTopFile& topics, const QByteArray& parentId, bool seePrivate)
{
    std::vector<TTopicHead> children;
    TTopicHead head{};
    TKey key(parentId);
    // Key 1 keeps the children of a parent together, so the walk can end at the first record of
    // another parent.
    for (bool found = Step(topics, engine::op::kGetGreaterOrEqual, head, 1, key);
         found && IdBytes(head.ParentId) == parentId; found = Step(topics, engine::op::kGetNext, head, 1, key)) {
        if (seePrivate || !IsPrivate(head))
            children.push_back(head);
    }
    return children;
}

bool HasChildren(TTopFile& topics, const QByteArray& parentId, bool seePrivate)
{
    TTopicHead head{};
    TKey key(parentId);
    for (bool found = Step(topics, engine::op::kGetGreaterOrEqual, head, 1, key);
         found && IdBytes(head.ParentId) == parentId; found = Step(topics, engine::op::kGetNext, head, 1, key)) {
        // A private child the user may not see does not settle the answer; the walk goes on to the
        // next sibling.
        if (seePrivate || !IsPrivate(head))
            return true;
    }
    return false;
}

QSet<QByteArray> ParentsWithChildren(TTopFile& topics, bool seePrivate)
{
    QSet<QByteArray> parents;
    TTopicHead head{};
    TKey key(TopLevelParent());
    for (bool found = Step(topics, engine::op::kGetGreater, head, 1, key); found;
         found = Step(topics, engine::op::kGetNext, head, 1, key)) {
        if (seePrivate || !IsPrivate(head))
            parents.insert(IdBytes(head.ParentId));
    }
    return parents;
}

void SortByOrder(std::vector<TTopicHead>& topics)
{
    // Stable, because new topics all carry the same order value and must keep the sequence they
    // were read in.
    std::stable_sort(topics.begin(), topics.end(),
                     [](const TTopicHead& a, const TTopicHead& b) { return a.SiblingPos < b.SiblingPos; });
}

QByteArray TKbaTopicIds::NewTopicId(QChar letter) const
{
    TTopFile& topics = topics_;
    const QByteArray first = ToCp1250(QString(letter)).left(1);
    TTopicHead head{};
    // Starts at the highest id the family can have and steps down: with "A0000012" as the highest
    // one present the answer is "A0000013".
    TKey key(first + QByteArray(kCounterDigits, '9'));
    for (bool found = Step(topics, engine::op::kGetLessOrEqual, head, 0, key); found;
         found = Step(topics, engine::op::kGetPrevious, head, 0, key)) {
        const QByteArray id = IdBytes(head.TopicId);
        // The walk has left the family without a usable counter, so the family's first id, counter
        // 0, is given.
        if (id.left(1) != first)
            break;
        const int n = Counter(id);
        if (n < 0)
            continue;  // a damaged counter: the family goes on from the one below it
        if (n == 9999999)
            return QByteArray(1, char(first.at(0) + 1)) + QByteArray(kCounterDigits, '0');
        return IdOf(letter, n + 1);
    }
    return first + QByteArray(kCounterDigits, '0');
}

bool InsertNewTopic(TTopFile& topics, TTopicHead& head, QChar letter,
                    const std::function<void(const TTopicHead&)>& afterInsert)
{
    TRecordTransaction transaction(true);
    if (!transaction.Started())
        return false;
    // Through the handle that writes: its first read locks the file for
    // writing, so the highest id it sees is the one another workstation
    // cannot pass before this commit.
    QByteArray id = TKbaTopicIds(topics).NewTopicId(letter);
    const bool errorBox = topics.ErrorMsg;
    for (int attempt = 0; attempt < kIdTries; ++attempt) {
        // Written into the caller's head, which therefore holds the last id tried even when false
        // is returned.
        std::memcpy(head.TopicId, id.constData(), kIdWidth);
        TKey key(id);
        topics.DataLen = kTopicFixedLength;
        // A duplicate is expected here and must not show the file's box.
        topics.ErrorMsg = false;
        const bool inserted = topics.btrv(engine::op::kInsert, &head, 0, key.bytes);
        topics.ErrorMsg = errorBox;
        if (inserted) {
            // Runs inside the transaction, before the commit, with the id final and the error box
            // back at the caller's setting.
            if (afterInsert)
                afterInsert(head);
            return transaction.Commit();
        }
        // Only a taken id is worth another try; any other status ends the insert.
        if (topics.Status != kStatusDuplicate)
            return false;
        const int n = Counter(id);
        if (n < 0 || n == 9999999)
            return false;
        id = IdOf(letter, n + 1);
    }
    return false;
}

QList<QByteArray> ParentChain(TTopFile& topics, const QByteArray& id, bool* broken)
{
    QList<QByteArray> chain;
    QSet<QByteArray> seen;
    if (broken)
        *broken = false;
    QByteArray next = id;
    TTopicHead head{};
    while (ReadTopicHead(topics, next, head)) {
        // With A under B and B under A the chain becomes A, B; then A is met again and broken is
        // set. A chain of exactly kMaxChainLength ids that reaches the top level leaves the loop
        // before this test and is not broken.
        if (seen.contains(next) || chain.size() >= kMaxChainLength) {
            if (broken)
                *broken = true;
            break;
        }
        seen.insert(next);
        chain << next;
        next = IdBytes(head.ParentId);
        if (next == TopLevelParent())
            break;
    }
    return chain;
}

QString AncestorPath(TTopFile& topics, const QByteArray& id, const std::atomic<bool>* stop)
{
    QStringList captions;
    QSet<QByteArray> seen;
    QByteArray next = id;
    TTopicHead head{};
    // The stop flag is looked at before each read, so a stopped walk reads no further record.
    while (!(stop && *stop) && !seen.contains(next) && seen.size() < kMaxChainLength
           && ReadTopicHead(topics, next, head)) {
        seen.insert(next);
        if (next != id)
            captions.prepend(FieldText(head.Caption, sizeof head.Caption));
        next = IdBytes(head.ParentId);
        if (next == TopLevelParent())
            break;
    }
    // A stopped walk may have only part of the path, so it returns nothing. A loop among the
    // parents just ends the walk, and the captions found so far are returned.
    return stop && *stop ? QString() : captions.join(u'\\');
}

} // namespace kbas
