// The structure commands' writes. Each change is one transaction: a record
// that cannot be written aborts it whole, so a subtree is never left half
// deleted or half private; files on disk go only after the commit.
#pragma once

#include "tools/kbas/data/KbaFiles.h"
#include "tools/kbas/data/KbaTopics.h"

#include <QDate>
#include <QString>
#include <QStringList>

namespace kbas {

inline constexpr int kCaptionWidth = 50;

enum class TStructureOutcome { Done, Conflict, Failed };

// Deletes every record whose key equals value; false on a failed read or
// delete.
bool DeleteAllByKey(TTopFile& file, uint8_t keyNum, const QByteArray& value);

// "Vá: " or "Re: " and the parent's caption, cut to the caption's width.
QString ChildCaption(const QString& prefix, const QString& parentCaption);

// The path of an attached file's stored name under the database's
// "Kbafiles"; empty for a name that would reach outside it (an absolute
// path, a ".." step), which is then never opened nor deleted.
QString AttachedFilePath(const QString& dataDir, const QString& storedName);

// A subtopic or comment of the parent, private when the parent is. The
// parent is read again inside the insert's transaction: gone meanwhile,
// nothing is created and the outcome is Conflict.
TStructureOutcome NewChildTopic(TKbaFiles& files, const QByteArray& parentId, const QByteArray& owner, bool comment,
                                TTopicHead& made);

// The topic, its whole subtree and their side records in one transaction;
// the attached files' disk files after the commit. False leaves every
// record as it was.
bool DeleteTopicTree(TKbaFiles& files, const QByteArray& id);
// The same records inside the caller's transaction; the attached files'
// disk files are added to diskFiles, for the caller to remove after its
// commit.
bool DeleteTopicTreeRecords(TKbaFiles& files, const QByteArray& id, QStringList& diskFiles);

// The ids of the topic's subtree in tree order, the topic first; private
// ones included. A repeated id ends a branch.
QList<QByteArray> SubtreeIds(TTopFile& topics, const QByteArray& id);

// Topic and comment change places; the flags written back, -1 on failure.
int ToggleComment(TTopFile& topics, const QByteArray& id);
// The topic's privacy inverted and given to every descendant; the new
// state, or -1 when nothing was written.
int TogglePrivate(TTopFile& topics, const QByteArray& id);
// The caption, cut to its width.
bool RenameTopic(TTopFile& topics, const QByteArray& id, const QString& caption);
// Two siblings' order fields, in one transaction.
bool StoreSiblingOrder(TTopFile& topics, const QByteArray& first, int firstOrder, const QByteArray& second,
                       int secondOrder);
// The topic moved under the target of its own family. Both are read again
// in the writing transaction: a target gone, or now inside the moved
// topic's subtree, is a Conflict and nothing moves.
TStructureOutcome MoveTopic(TTopFile& topics, const QByteArray& id, const QByteArray& targetId);
// The date, with the time 00:00.
bool SetTopicDate(TTopFile& topics, const QByteArray& id, const QDate& date);

// The first image of the icon library in the tree's image list.
inline constexpr int kLibraryIconBase = 49;
// The icon: the library's icon of that index, the flags' own for a
// negative one.
bool SetTopicIcon(TTopFile& topics, const QByteArray& id, int libraryIndex);
// The topic made an alias showing the target's text, the target read
// again in the writing transaction (gone: Conflict); an empty target
// gives it its own text again.
TStructureOutcome SetAliasTarget(TTopFile& topics, const QByteArray& id, const QByteArray& target);

} // namespace kbas
