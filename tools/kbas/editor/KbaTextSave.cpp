/*
 * Saves an edited topic text without overwriting what another user saved meanwhile. TakeOverTopic
 * enters the user as owner and returns a stamp of that state; SaveEditedText later compares this
 * stamp with the stored topic. When they match the text is replaced, otherwise it becomes a
 * comment below the topic. The stamp passed in is renewed, so the caller must keep it for its next
 * save.
 */
#include "tools/kbas/editor/KbaTextSave.h"

#include "tools/kbas/data/KbaMarks.h"

#include "base/records/RecordTransaction.h"

#include <cstring>

namespace kbas {

namespace {

// Thrown out of the callback of InsertNewTopic, which returns nothing and so has no other way to
// report a failed write.
struct TWriteFailed {};

} // namespace

// The text enters the stamp only by its length, and a topic without text counts as length 0.
TTextStamp StampOf(const TTopicText& topic)
{
    TTextStamp stamp;
    stamp.Changed = QByteArray(reinterpret_cast<const char*>(topic.Head.Changed), sizeof topic.Head.Changed)
                    + QByteArray(reinterpret_cast<const char*>(topic.Head.ChangedTime), sizeof topic.Head.ChangedTime);
    stamp.Owner = QByteArray(topic.Head.Owner, sizeof topic.Head.Owner);
    stamp.TextLength = topic.HasText ? int(topic.Text.size()) : 0;
    return stamp;
}

bool TakeOverTopic(TTopFile& topics, const QByteArray& id, const QByteArray& user, const QDateTime& moment,
                   TTopicText& before, TTextStamp& after)
{
    TRecordTransaction transaction(true);
    if (!transaction.Started() || !ReadTopicText(topics, id, before))
        return false;
    TTopicText taken = before;
    TKbaTopicIds::StampDateTime(taken.Head, moment);
    std::memcpy(taken.Head.Owner, user.constData(), std::min<size_t>(sizeof taken.Head.Owner, size_t(user.size())));
    if (!UpdateTopicHead(topics, taken.Head) || !transaction.Commit())
        return false;
    // Taken from the head just written, and only after the commit, so a failure leaves the
    // caller's stamp as it was.
    after = StampOf(taken);
    return true;
}

TEditSave SaveEditedText(TKbaFiles& files, const QByteArray& id, TTextStamp& stamp, const QByteArray& text, bool plain,
                         const QByteArray& user, QByteArray* commentId)
{
    if (text.size() > kTopicTextLimit)
        return TEditSave::TooLarge;
    // Declared outside the transaction's block because the conflict branch builds the comment from
    // it.
    TTopicText stored;
    {
        TRecordTransaction transaction(true);
        if (!transaction.Started() || !ReadTopicText(*files.Topics, id, stored))
            return TEditSave::Failed;
        // Compared in the same transaction that writes, so the check and the write belong
        // together.
        if (StampOf(stored) == stamp) {
            if (WriteTopicText(*files.Topics, id, text, plain) != TTextSave::Saved || !transaction.Commit())
                return TEditSave::Failed;
            // Read again because the save itself can change the stamp, if only by the new length;
            // the old one would make the user's next save look like a conflict.
            TTopicText now;
            if (ReadTopicText(*files.Topics, id, now))
                stamp = StampOf(now);
            return TEditSave::Saved;
        }
    }
    // Another user's change stays; this one goes below it as a comment.
    const QString caption = FieldText(stored.Head.Caption, sizeof stored.Head.Caption);
    // The prefixed caption is cut to the size of its field, and a private topic gets a private
    // comment.
    TTopicHead comment = NewTopicHead(id, (QString::fromUtf8(kConflictPrefix) + caption).left(sizeof stored.Head.Caption), user,
                                      uint8_t(kFlagComment | (IsPrivate(stored.Head) ? kFlagPrivate : 0)),
                                      QDateTime::currentDateTime());
    try {
        const bool inserted = InsertNewTopic(*files.Topics, comment, QChar::fromLatin1(id.at(0)), [&](const TTopicHead& made) {
            if (WriteTopicText(*files.Topics, IdBytes(made.TopicId), text, plain) != TTextSave::Saved)
                throw TWriteFailed{};
            MarkForOthers(*files.Marks, *files.Users, IdBytes(made.TopicId), user);
        });
        if (!inserted)
            return TEditSave::Failed;
    } catch (const TWriteFailed&) {
        return TEditSave::Failed;
    }
    if (commentId)
        *commentId = IdBytes(comment.TopicId);
    // The caller now holds the stamp of the other user's version, so its next save replaces that
    // text unless the topic changes again.
    stamp = StampOf(stored);
    return TEditSave::Conflict;
}

} // namespace kbas
