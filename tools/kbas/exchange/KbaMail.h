// Topics that arrive by mail: each message's lines decoded, quote marks
// and soft line breaks undone, then read as blocks of marker lines —
// "<START>", "<REPLY: id>", "<CAPTION: text>", the text, "<KEYWORDS>" and
// "<LINKS>" sections, "<STOP>" — each block a new comment topic unread for
// everybody. A block never reaches into another message's lines.
#pragma once

#include "tools/kbas/data/KbaFiles.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace kbas {

// The quoted-printable codes of the Hungarian letters, "=3D" and "=20";
// every other "=" sequence stays.
QString DecodeMailLine(const QString& line);

// Trims the lines, removes their leading ">" quote marks and joins a line
// ending in "=" with the next one, one blank between.
void NormaliseMailLines(QStringList& lines);

struct TMailBlock {
    QString Reply;    // the parent's id as written
    QString Caption;  // after the colon, unchanged
    QStringList Text;
    QStringList Keywords;
    QStringList Links;
    bool Complete = false;  // reply, caption and "<STOP>" all found
};

// The blocks of one message's decoded, normalised lines. A block without
// its "<STOP>" ends at the next "<START>" or the message's end, incomplete.
QList<TMailBlock> ReadMailBlocks(const QStringList& lines);

enum class TMailStore { Stored, TooLarge, Incomplete, Failed };

// One block as a new topic of family "A": a comment, order 0, below the
// reply's topic when it exists (else at the top level), owned by the user
// whose address is the sender's, with its keywords, its links to existing
// topics and an unread mark for everybody — one transaction.
TMailStore StoreMailTopic(TKbaFiles& files, const QString& sender, const TMailBlock& block,
                          QByteArray* madeId = nullptr);

// What one receive merged: the blocks stored and the ones skipped, named
// by their captions.
struct TMailMerge {
    int Messages = 0;
    int Stored = 0;
    QStringList Skipped;
};

// Every block of one received message (its lines) in one transaction, the
// message's id written among the merged ones in the same: a message merged
// before, here or on another workstation, merges nothing and is not
// counted. False when a write failed, and then none of it is stored.
bool MergeMailMessage(TKbaFiles& files, const QString& messageId, const QString& sender,
                      const QStringList& rawLines, TMailMerge& merge);

// "Levél küldése...": the "mailto:" link of a topic to its owner's address
// (none when the owner has none), the caption and id as the subject, the
// text as the body — each part percent-encoded, so that "&", "?" or "#" in
// them arrive as written.
QString TopicMailLink(TKbaFiles& files, const QByteArray& id, const QString& body);

// The closing message: "Nincs új üzenet", "N új üzenet" or, with skipped
// blocks, "N új üzenet, M kihagyva" and their captions.
QString MailMergeMessage(const TMailMerge& merge);

} // namespace kbas
