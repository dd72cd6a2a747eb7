/*
 * Turns marked blocks in mail messages into topics, and builds the mailto link for writing about a
 * topic. A message passes through DecodeMailLine, NormaliseMailLines and ReadMailBlocks in that
 * order, and WriteMailTopic then stores each block with its keywords, links and marks.
 * MergeMailMessage puts all blocks of a message and a digest of its id into one transaction, so
 * the digest tells later runs that the message is done. WriteMailTopic opens no transaction of its
 * own: its callers do, and they decide whether to commit.
 */
#include "tools/kbas/exchange/KbaMail.h"

#include "tools/kbas/data/KbaKey.h"
#include "tools/kbas/data/KbaMarks.h"
#include "tools/kbas/data/KbaTopics.h"
#include "tools/kbas/data/KbaUsers.h"
#include "tools/kbas/data/QuietFiles.h"
#include "tools/kbas/structure/KbaStructure.h"

#include "base/core/Exceptions.h"
#include "base/core/TPrfStdFields.h"
#include "base/richtext/RichText.h"
#include "base/records/RecordTransaction.h"
#include "base/records/TTopFile.h"
#include "engine/btrcall.h"
#include "schema/records/KBALINKS.h"
#include "schema/records/KBAMAIL.h"
#include "schema/records/KEYWORDS.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QTextDocument>
#include <QUrl>

#include <algorithm>
#include <cstring>

namespace kbas {

namespace {

// Finds the marker anywhere in the line and in any case, provided the marker itself is given in
// capitals.
bool Holds(const QString& line, const char* marker) { return line.toUpper().contains(QLatin1String(marker)); }

// The text between the marker's "<" and the ">" after it, trimmed, then
// what follows its first ":".
QString MarkerValue(const QString& line, const char* marker)
{
    // The caller has already checked with Holds that the marker is there. "<Reply: B0000012>"
    // gives "Reply: B0000012" and then " B0000012", the blank after the colon still in front.
    // Without a closing ">" the value runs to the end of the line.
    const qsizetype open = line.toUpper().indexOf(QLatin1String(marker));
    const qsizetype close = line.indexOf(u'>', open);
    const QString inside = line.mid(open + 1, close < 0 ? -1 : close - open - 1).trimmed();
    return inside.mid(inside.indexOf(u':') + 1);
}

QString OwnerOf(TTopFile& users, const QString& sender)
{
    const QString address = TPrfStdFields::UpperHu(sender.trimmed());
    // Returns before the loop, since an empty sender would otherwise match the first user who has
    // no address.
    if (address.isEmpty())
        return QString();
    for (const TUserRecord& user : AllUsers(users))
        if (TPrfStdFields::UpperHu(UserEMail(user)) == address)
            return UserId(user);
    return QString();
}

} // namespace

// Undoes the quoted-printable codes of the Hungarian letters, the equals sign and the blank:
// "k=E9rd=E9s" becomes "kérdés". Codes are matched in capitals only, and any not listed stay as
// they are. An "=" at the very end of a line is kept, because NormaliseMailLines needs it to join
// lines.
QString DecodeMailLine(const QString& line)
{
    if (!line.contains(u'='))
        return line;
    static const std::pair<const char*, char16_t> letters[] = {
        {"E1", u'á'}, {"C1", u'Á'}, {"E9", u'é'}, {"C9", u'É'}, {"ED", u'í'}, {"CD", u'Í'}, {"F3", u'ó'},
        {"D3", u'Ó'}, {"F6", u'ö'}, {"D6", u'Ö'}, {"FA", u'ú'}, {"DA", u'Ú'}, {"FC", u'ü'}, {"DC", u'Ü'},
        {"F5", u'ő'}, {"D5", u'Ő'}, {"FB", u'ű'}, {"DB", u'Ű'},
    };
    // The letters in one pass: a letter put in never makes a new code with
    // what stands beside it.
    QString text;
    text.reserve(line.size());
    for (qsizetype n = 0; n < line.size(); ++n) {
        // Both characters after the "=" must exist, so a code cut off by the line end is copied as
        // plain text.
        if (line[n] == u'=' && n + 2 < line.size()) {
            const auto found = std::find_if(std::begin(letters), std::end(letters), [&](const auto& letter) {
                return line[n + 1] == QLatin1Char(letter.first[0]) && line[n + 2] == QLatin1Char(letter.first[1]);
            });
            if (found != std::end(letters)) {
                text += QChar(found->second);
                // Together with the loop's own step this passes over all three characters of the
                // code.
                n += 2;
                continue;
            }
        }
        text += line[n];
    }
    // "=3D" can make itself or "=20" again: each replaced until none is left.
    for (const auto& [code, by] : {std::pair(QLatin1String("=3D"), u'='), std::pair(QLatin1String("=20"), u' ')})
        while (text.contains(code))
            text.replace(code, QChar(by));
    return text;
}

// Strips quote marks and outer blanks, then joins lines that end in "=" with their successor. The
// order matters, as a "> " left at the start of a continuation would end up inside the joined
// line.
void NormaliseMailLines(QStringList& lines)
{
    for (QString& line : lines) {
        QString text = line.trimmed();
        // Blank lines stay in the list; they are the empty lines of the topic's text.
        if (text.isEmpty())
            continue;
        // Takes off nested quoting too: "> > text" becomes "text".
        while (text.startsWith(u'>'))
            text = text.mid(1).trimmed();
        line = text;
    }
    for (qsizetype n = 0; n + 1 < lines.size();) {
        QString& line = lines[n];
        if (!line.trimmed().isEmpty() && line.endsWith(u'=')) {
            // n does not move after a join, so the longer line is tested again: "a=", "b=", "c"
            // becomes "a b=" and then "a b c". The last line has nothing to join and keeps its
            // "=".
            line.chop(1);
            line += u' ' + lines[n + 1];
            lines.removeAt(n + 1);
        } else {
            ++n;
        }
    }
}

// Reads the blocks in one forward pass with a single position n that the steps share. Expected
// order is start, reply, caption, text, then keywords and links in either order, then stop. A new
// "<START>" ends the current block wherever it stands, so one broken block cannot swallow the
// next.
QList<TMailBlock> ReadMailBlocks(const QStringList& lines)
{
    QList<TMailBlock> blocks;
    qsizetype n = 0;
    const qsizetype end = lines.size();
    const auto nextStart = [&] {
        while (n < end && !Holds(lines[n], "<START>"))
            ++n;
    };
    nextStart();
    while (n < end) {
        // Must come before the searches below, which stop at any "<START>" and would otherwise
        // stop at this one.
        ++n;  // the "<START>" line
        TMailBlock block;
        // The reply and the caption lines, whatever stands before them.
        const auto find = [&](const char* marker) {
            while (n < end && !Holds(lines[n], marker) && !Holds(lines[n], "<START>"))
                ++n;
            // False at the end of the lines or when a "<START>" came first; n then rests on that
            // line and nextStart picks it up.
            return n < end && Holds(lines[n], marker);
        };
        const bool reply = find("<REPLY:");
        if (reply)
            block.Reply = MarkerValue(lines[n++], "<REPLY:").trimmed();
        // Looked for only after a reply was found. A block lacking either line skips the text and
        // section loops and stays incomplete.
        const bool caption = reply && find("<CAPTION:");
        if (caption)
            block.Caption = MarkerValue(lines[n++], "<CAPTION:").left(kCaptionWidth);
        if (caption) {
            for (; n < end; ++n) {
                const QString& line = lines[n];
                // The marker line is left unread, since the loop below has to see it to choose the
                // section or finish the block.
                if (Holds(line, "<KEYWORDS>") || Holds(line, "<LINKS>") || Holds(line, "<STOP>") || Holds(line, "<START>"))
                    break;
                block.Text << line;
            }
            // Null until the first section header; the headers switch it, so each later line goes
            // to the list named last.
            QStringList* section = nullptr;
            for (; n < end && !Holds(lines[n], "<START>"); ++n) {
                const QString& line = lines[n];
                if (Holds(line, "<STOP>")) {
                    // Set nowhere else: a block cut off by the next start or by the end of the
                    // message stays incomplete.
                    block.Complete = true;
                    ++n;
                    break;
                }
                if (Holds(line, "<KEYWORDS>"))
                    section = &block.Keywords;
                else if (Holds(line, "<LINKS>"))
                    section = &block.Links;
                else if (section && !line.trimmed().isEmpty())
                    *section << line.trimmed();
            }
        }
        // Incomplete blocks are returned as well, so the merge can name them among the skipped.
        blocks << block;
        nextStart();
    }
    return blocks;
}

namespace {

// The user id of the sender's address, blank-filled.
QByteArray OwnerId(TKbaFiles& files, const QString& sender) { return FieldBytes(OwnerOf(*files.Users, sender), 6); }

// One block's topic and side records inside the caller's transaction; the
// document holds the text on its way to RTF, one for a message's blocks.
TMailStore WriteMailTopic(TKbaFiles& files, const QByteArray& owner, const TMailBlock& block, QTextDocument& document,
                          QByteArray* madeId)
{
    // This outcome and TooLarge come before the first write, so a caller may go on with its next
    // block in the same transaction. After Failed some records may already be written, and the
    // transaction must not be committed.
    if (!block.Complete)
        return TMailStore::Incomplete;
    QByteArray rtf;
    if (!block.Text.isEmpty()) {
        document.setPlainText(block.Text.join(u'\n'));
        rtf = DocumentToRtf(document);
        if (rtf.size() > kTopicTextLimit)
            return TMailStore::TooLarge;
    }
    // The top level serves a reply id of all zeros and a reply to a topic that does not exist
    // here.
    QByteArray parent = TopLevelParent();
    TTopicHead found{};
    const QByteArray reply = TopicIdKey(block.Reply);
    if (reply != "00000000" && ReadTopicHead(*files.Topics, reply, found))
        parent = reply;
    TTopicHead head = NewTopicHead(parent, block.Caption, owner, kFlagComment, QDateTime::currentDateTime());
    head.SiblingPos = 0;
    // Through the writing handle inside the transaction: no other
    // workstation takes the id before the commit.
    const QByteArray id = TKbaTopicIds(*files.Topics).NewTopicId(u'A');
    if (id.size() != 8)
        return TMailStore::Failed;
    std::memcpy(head.TopicId, id.constData(), 8);
    TKey topicKey(id);
    // Only the fixed part is inserted; WriteTopicText adds the text to the record afterwards, and
    // a block without text ends here.
    files.Topics->DataLen = kTopicFixedLength;
    if (!files.Topics->btrv(engine::op::kInsert, &head, 0, topicKey.bytes))
        return TMailStore::Failed;
    if (!rtf.isEmpty() && WriteTopicText(*files.Topics, id, rtf, false) != TTextSave::Saved)
        return TMailStore::Failed;
    for (const QString& word : block.Keywords) {
        schema::KEYWORDS_Record keyword{};
        SetField(keyword.Keyword, sizeof keyword.Keyword, TPrfStdFields::UpperHu(word));
        std::memcpy(keyword.TopicId, id.constData(), 8);
        TKey key(id);
        files.Keywords->DataLen = sizeof keyword;
        // The same keyword listed twice in a block gives a duplicate, which is accepted; any other
        // refusal fails the block. The links below follow the same rule.
        if (!files.Keywords->btrv(engine::op::kInsert, &keyword, 0, key.bytes) && files.Keywords->Status != kStatusDuplicate)
            return TMailStore::Failed;
    }
    for (const QString& target : block.Links) {
        const QByteArray to = TopicIdKey(target);
        TTopicHead linked{};
        // A link to a topic this database lacks is dropped without failing the block.
        if (to == "00000000" || !ReadTopicHead(*files.Topics, to, linked))
            continue;
        schema::KBALINKS_Record link{};
        std::memcpy(link.FromId, id.constData(), 8);
        std::memcpy(link.ToId, to.constData(), 8);
        TKey key(id);
        files.Links->DataLen = sizeof link;
        if (!files.Links->btrv(engine::op::kInsert, &link, 0, key.bytes) && files.Links->Status != kStatusDuplicate)
            return TMailStore::Failed;
    }
    MarkForEverybody(*files.Marks, *files.Users, id);
    // Filled before the caller commits, so the id counts only when the final outcome is Stored.
    if (madeId)
        *madeId = id;
    return TMailStore::Stored;
}

// A commit the engine refuses is a failed write.
bool Committed(TRecordTransaction& transaction)
{
    try {
        return transaction.Commit();
    } catch (const Exception&) {
        return false;
    }
}

} // namespace

// Stores a single block in a transaction of its own, without the message digest that
// MergeMailMessage keeps.
TMailStore StoreMailTopic(TKbaFiles& files, const QString& sender, const TMailBlock& block, QByteArray* madeId)
{
    const TQuietFiles quiet{files.Topics.get(), files.Keywords.get(), files.Links.get(), files.Marks.get()};
    TRecordTransaction transaction(true);
    if (!transaction.Started())
        return TMailStore::Failed;
    QTextDocument document;
    const TMailStore outcome = WriteMailTopic(files, OwnerId(files, sender), block, document, madeId);
    // Only Stored needs a commit; Incomplete and TooLarge have written nothing and are passed on
    // as they are.
    if (outcome == TMailStore::Stored && !Committed(transaction))
        return TMailStore::Failed;
    return outcome;
}

// True means the message needs no further work, also when it was merged earlier; false means a
// failure with nothing of it kept. Stored and Skipped in merge grow only after the commit, while
// Messages is raised before the writes.
bool MergeMailMessage(TKbaFiles& files, const QString& messageId, const QString& sender,
                      const QStringList& rawLines, TMailMerge& merge)
{
    TTopFile* mails = nullptr;
    try {
        mails = &files.MergedMail();
    } catch (const Exception&) {
        return false;
    }
    schema::KBAMAIL_Record done{};
    // The hex digest is 64 characters for a message id of any length, so it fits a fixed-width
    // key.
    const QByteArray digest = QCryptographicHash::hash(messageId.toUtf8(), QCryptographicHash::Sha256).toHex();
    std::memcpy(done.MessageKey, digest.constData(), sizeof done.MessageKey);
    // The message's blocks and its id in one transaction: a run cut short
    // at any point leaves both or neither, and the repeated run merges the
    // message once.
    const TQuietFiles quiet{files.Topics.get(), files.Keywords.get(), files.Links.get(), files.Marks.get(), mails};
    TRecordTransaction transaction(true);
    if (!transaction.Started())
        return false;
    schema::KBAMAIL_Record found{};
    TKey key(digest);
    mails->DataLen = sizeof found;
    // Already merged: leaving without a commit loses nothing, as nothing has been written yet.
    if (mails->btrv(engine::op::kGetEqual, &found, 0, key.bytes))
        return true;
    ++merge.Messages;  // counted from here on, also when a write fails
    QStringList lines;
    lines.reserve(rawLines.size());
    for (const QString& line : rawLines)
        lines << DecodeMailLine(line);
    NormaliseMailLines(lines);
    // Counted apart from merge until the commit, so a message that fails adds nothing to the
    // totals of topics.
    int stored = 0;
    QStringList skipped;
    const QByteArray owner = OwnerId(files, sender);
    QTextDocument document;
    // The document is filled again for each block, and an undo history would be of no use.
    document.setUndoRedoEnabled(false);
    for (const TMailBlock& block : ReadMailBlocks(lines)) {
        switch (WriteMailTopic(files, owner, block, document, nullptr)) {
        case TMailStore::Stored:
            ++stored;
            break;
        case TMailStore::Failed:
            // Blocks of this message written before the failing one go too, as the transaction is
            // never committed.
            return false;
        case TMailStore::TooLarge:
        case TMailStore::Incomplete:
            skipped << (block.Caption.trimmed().isEmpty() ? QStringLiteral("(cím nélkül)") : block.Caption.trimmed());
            break;
        }
    }
    // Another workstation's commit of the same message since the look-up
    // leaves this one a duplicate: merged once, by the other.
    mails->DataLen = sizeof done;
    // Written even when no block was stored, so a message without usable blocks is not gone
    // through again on the next run.
    if (!mails->btrv(engine::op::kInsert, &done, 0, key.bytes)) {
        if (mails->Status != kStatusDuplicate)
            return false;
        // Takes back the count from above, since the other workstation did the merging; the blocks
        // written here are left uncommitted.
        --merge.Messages;
        return true;
    }
    if (!Committed(transaction))
        return false;
    merge.Stored += stored;
    merge.Skipped += skipped;
    return true;
}

// A topic that cannot be read gives an empty link, and the caller then opens nothing. An owner who
// is not found only leaves the address empty, so the message still opens with subject and body.
QString TopicMailLink(TKbaFiles& files, const QByteArray& id, const QString& body)
{
    TTopicHead head{};
    if (!ReadTopicHead(*files.Topics, id, head))
        return QString();
    TUserRecord owner{};
    const QString address = FindUserById(*files.Users, QByteArray(head.Owner, 6), owner) ? UserEMail(owner).trimmed()
                                                                                          : QString();
    const QString subject = FieldText(head.Caption, sizeof head.Caption) + QStringLiteral(" - ") + QString::fromLatin1(id).trimmed();
    // Each part is encoded separately, because an "&" or "?" in a caption would otherwise start a
    // new field: "A & B" becomes "A%20%26%20B". The "@" is left readable in the address.
    return QStringLiteral("mailto:") + QString::fromLatin1(QUrl::toPercentEncoding(address.toLower(), "@"))
           + QStringLiteral("?subject=") + QString::fromLatin1(QUrl::toPercentEncoding(subject))
           + QStringLiteral("&body=") + QString::fromLatin1(QUrl::toPercentEncoding(body));
}

QString MailMergeMessage(const TMailMerge& merge)
{
    // Tests messages, not topics: a new message whose blocks were all skipped still reports "0 új
    // üzenet" and their captions.
    if (merge.Messages == 0)
        return QStringLiteral("Nincs új üzenet");
    QString text = QString::number(merge.Stored) + QStringLiteral(" új üzenet");
    // The count is filled in before the captions are appended, so a "%1" inside a caption stays as
    // written. Three stored and two skipped topics give "3 új üzenet, 2 kihagyva: " and the two
    // captions.
    if (!merge.Skipped.isEmpty())
        text += QStringLiteral(", %1 kihagyva: ").arg(merge.Skipped.size()) + merge.Skipped.join(QStringLiteral(", "));
    return text;
}

} // namespace kbas
