// The topic text's writes from the editor: taking a topic over, and the
// save that compares what was shown with what is stored, so that a change
// another user saved meanwhile is never overwritten.
#pragma once

#include "tools/kbas/data/KbaFiles.h"
#include "tools/kbas/data/KbaTopics.h"

#include <QByteArray>
#include <QDateTime>

namespace kbas {

inline constexpr char kConflictPrefix[] = "Ütköző módosítás: ";

// What the editor's text was read from: the stored date, time, owner and
// text length.
struct TTextStamp {
    QByteArray Changed;  // the date's 4 bytes and the time's 2
    QByteArray Owner;
    int TextLength = 0;
    bool operator==(const TTextStamp&) const = default;
};
TTextStamp StampOf(const TTopicText& topic);

// The topic stamped with the user and the moment, its text kept. The
// stored topic as it was before is given back; false when it is gone.
bool TakeOverTopic(TTopFile& topics, const QByteArray& id, const QByteArray& user, const QDateTime& moment,
                   TTopicText& before, TTextStamp& after);

enum class TEditSave { Saved, Conflict, TooLarge, Failed };
// Writes the edited text when the stored topic still has the shown stamp.
// Otherwise the stored text stays and the edited one becomes a comment
// below the topic captioned kConflictPrefix + caption (Conflict; its id in
// commentId). stamp becomes the stored one's after a save.
TEditSave SaveEditedText(TKbaFiles& files, const QByteArray& id, TTextStamp& stamp, const QByteArray& text, bool plain,
                         const QByteArray& user, QByteArray* commentId = nullptr);

} // namespace kbas
