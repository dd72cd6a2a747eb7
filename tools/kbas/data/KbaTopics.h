// The topics of a database: the fixed part and the text behind it, the tree
// read by the parent key, the walk up a parent chain, and the creation of a
// topic under the next free id of its family. Used by the main window, the
// path filler (on its own handle) and the program's tests and benchmark.
#pragma once

#include "schema/records/KBADAT.h"

#include <QByteArray>
#include <QSet>
#include <QDateTime>
#include <QList>
#include <QString>

#include <atomic>
#include <functional>
#include <vector>

class TTopFile;

namespace kbas {

using TTopicHead = schema::KBADAT_Record;  // the 111-byte fixed part

inline constexpr uint8_t kFlagComment = 1;
inline constexpr uint8_t kFlagPlain = 2;
inline constexpr uint8_t kFlagPrivate = 4;
inline constexpr int32_t kNewTopicOrder = 2147483647;
// The longest parent chain walked: a damaged file, or two users each moving
// a topic under the other, must not hang a walk.
inline constexpr int kMaxChainLength = 1000;
inline constexpr int kIdTries = 10;

// Fixed-width field text: Windows-1250, cut or blank-padded.
QByteArray FieldBytes(const QString& text, int width);
void SetField(char* field, int width, const QString& text);
QString FieldText(const char* field, int width);  // trimmed
QByteArray IdBytes(const char* field);            // the 8 bytes of an id field
QByteArray TopicIdKey(const QString& id);         // cut or blank-padded to 8
inline const QByteArray& TopLevelParent()
{
    static const QByteArray blanks(8, ' ');
    return blanks;
}

// A fixed part with blanks in its texts, zero elsewhere, the order of a new
// topic and the moment's date and time.
TTopicHead NewTopicHead(const QByteArray& parentId, const QString& caption, const QByteArray& owner,
                        uint8_t flags, const QDateTime& moment);
// "ccyy.mm.dd hh:mm" in the locale's separators ("." and ":" here).
QString DateText(const TTopicHead& head);

bool IsComment(const TTopicHead& head);
bool IsPrivate(const TTopicHead& head);
bool IsAlias(const TTopicHead& head);

// The fixed part of the topic; false when there is none.
bool ReadTopicHead(TTopFile& topics, const QByteArray& id, TTopicHead& head);

struct TTopicText {
    TTopicHead Head{};
    QByteArray Text;     // as stored; empty for a record without text
    bool HasText = false;
};
bool ReadTopicText(TTopFile& topics, const QByteArray& id, TTopicText& topic);

enum class TTextSave { Saved, TooLarge, Missing };
// Replaces the text (an empty one shortens the record to its fixed part)
// and the plain flag; a text past the limit leaves the record as it was.
TTextSave WriteTopicText(TTopFile& topics, const QByteArray& id, const QByteArray& text, bool plain);
// Writes the fixed part, keeping the stored text byte for byte.
bool UpdateTopicHead(TTopFile& topics, const TTopicHead& head);

// The children of a topic (the top level for TopLevelParent()) in key
// order, private ones only when seePrivate.
std::vector<TTopicHead> ReadChildren(TTopFile& topics, const QByteArray& parentId, bool seePrivate);
bool HasChildren(TTopFile& topics, const QByteArray& parentId, bool seePrivate);
// The ids of the topics with a child the user sees: HasChildren for a whole
// load, in one walk of key 1 over the topics below the top level.
QSet<QByteArray> ParentsWithChildren(TTopFile& topics, bool seePrivate);
// Siblings in the order of their order field; equal orders keep key order.
void SortByOrder(std::vector<TTopicHead>& topics);

// The topic-id service on a topic-file handle.
class TKbaTopicIds {
public:
    explicit TKbaTopicIds(TTopFile& topics) : topics_(topics) {}
    // The next free id of a family: the letter and the counter after the
    // family's highest one, the next letter's first id after "9999999". A
    // record whose counter is no number is passed over.
    QByteArray NewTopicId(QChar letter) const;
    // The record's date (century, year, month, day) and time (hour, minute).
    static void StampDateTime(TTopicHead& head, const QDateTime& moment);

private:
    TTopFile& topics_;
};

// Inserts the topic (its id set here) under the next free id of the letter
// in one transaction with the look-up and whatever else the creation writes
// (afterInsert), so two workstations never share an id: an id taken
// meanwhile gives way to the next one, kIdTries times at most. False after
// the last try or a failed write; the message box is the caller's.
bool InsertNewTopic(TTopFile& topics, TTopicHead& head, QChar letter,
                    const std::function<void(const TTopicHead&)>& afterInsert = {});

// The chain from the topic up to its top-level ancestor, the topic first.
// A missing record ends it early; a repeated id or kMaxChainLength ids end
// it too, with broken set.
QList<QByteArray> ParentChain(TTopFile& topics, const QByteArray& id, bool* broken = nullptr);
// The captions of the ancestors, from the top level down, joined by "\";
// empty for a top-level topic or when stop is set meanwhile.
QString AncestorPath(TTopFile& topics, const QByteArray& id, const std::atomic<bool>* stop = nullptr);

} // namespace kbas
