/*
 * Finds topics by keyword, caption or text and hands each hit to the caller's callback. Run picks
 * the walk by place; each walk reads its Btrieve file record by record, and TopicPassesFilter
 * decides on the topic's head. Add then records the id in Listed before the callback runs, so the
 * sets are shared state that later filter calls see. The caller fills Previous and Subtree before
 * a run that uses them.
 */
#include "tools/kbas/search/KbaSearch.h"

#include "tools/kbas/data/KbaKey.h"
#include "tools/kbas/data/KbaMarks.h"
#include "tools/kbas/data/KbaUsers.h"
#include "tools/kbas/expression/KbaExpression.h"

#include "base/core/TPrfStdFields.h"
#include "base/records/TTopFile.h"
#include "base/richtext/RichText.h"
#include "engine/btrcall.h"
#include "schema/records/ATTFILES.h"
#include "schema/records/KEYWORDS.h"

#include <QTextDocument>

#include <cstring>
#include <vector>

namespace kbas {

namespace {

constexpr int kKeywordWidth = 30;

QDate CreationDay(const TTopicHead& head)
{
    // The year is split over two bytes: 20 and 24 make 2024. Bytes that form no calendar day give
    // an invalid QDate, which compares as earlier than any valid one.
    return QDate(head.Changed[0] * 100 + head.Changed[1], head.Changed[2], head.Changed[3]);
}

bool HasAttachedFiles(TTopFile& files, const QByteArray& id)
{
    schema::ATTFILES_Record file{};
    TKey key(id);
    // DataLen goes in as the buffer size and comes back as the record's length, so it is set again
    // before each call. Only the success of the lookup counts here; the record read is dropped.
    files.DataLen = sizeof file;
    return files.btrv(engine::op::kGetEqual, &file, 0, key.bytes);
}

} // namespace

QString TopicPlainText(const TTopicText& topic)
{
    QString plain;
    if (topic.Head.Flags & kFlagPlain) {
        plain = PlainText(topic.Text);
    } else {
        QTextDocument document;
        RtfToDocument(topic.Text, document);
        plain = document.toPlainText();
    }
    // CR LF is first reduced to LF, so that the second step cannot turn an existing pair into CR
    // CR LF: "a\r\nb\nc" ends as "a\r\nb\r\nc".
    plain.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    plain.replace(u'\n', QLatin1String("\r\n"));
    return plain;
}

bool TKbaSearch::TopicPassesFilter(const TTopicHead& head, const TSearchParams& params)
{
    const QByteArray id = IdBytes(head.TopicId);
    // Private topics are dropped first, whatever the other filters say, unless the user holds the
    // rtPrivate right.
    if (IsPrivate(head) && !(rights_ & rtPrivate))
        return false;
    if (!params.Owner.isEmpty()) {
        // The owner is compared by trimmed name, not by id, matching the names the search dialog
        // offers. An owner missing from the user file counts as "Unknown user".
        TUserRecord user{};
        const QString owner = FindUserById(*files_.Users, QByteArray(head.Owner, sizeof head.Owner), user)
                                  ? UserName(user).trimmed()
                                  : QStringLiteral("Unknown user");
        if (owner != params.Owner)
            return false;
    }
    if (params.DateFrom && !(CreationDay(head) > params.From))
        return false;
    if (params.DateTo && !(CreationDay(head) <= params.To))
        return false;
    // Both sides are truth values, and a topic is dropped when they differ: with Read 1 a topic
    // already read gives false against true and goes. The attachment test works alike, with Attach
    // 0 asking for files.
    if (params.ReadFilter && IsUnread(*files_.Marks, id, userId_) != (params.Read == 1))
        return false;
    if (params.AttachFilter && HasAttachedFiles(*files_.AttFiles, id) != (params.Attach == 0))
        return false;
    // Add puts each hit into Listed, so this also stops a topic from being handed over twice
    // within one adding run.
    if (params.Add && Listed.contains(id))
        return false;
    if (params.OnlySub && !Subtree.contains(id))
        return false;
    if (params.InResult && !Previous.contains(id))
        return false;
    return true;
}

void TKbaSearch::Add(const TTopicHead& head, const TFound& found)
{
    Listed.insert(IdBytes(head.TopicId));
    found(head);
}

void TKbaSearch::Run(const TSearchParams& params, const TFound& found)
{
    switch (params.Place) {
    case spText:
        FindInText(params, found);
        break;
    case spTextAndKeywords:
        FindInKeywords(params, true, found);
        break;
    case spCaptions:
        FindInCaptions(params, found);
        break;
    default:
        FindInKeywords(params, false, found);
        break;
    }
}

void TKbaSearch::FindInKeywords(const TSearchParams& params, bool alsoText, const TFound& found)
{
    QSet<QByteArray> byText;
    // The text pass runs first and notes its ids, so the keyword pass below can leave out topics
    // already handed over.
    if (alsoText)
        FindInText(params, [&](const TTopicHead& head) {
            byText.insert(IdBytes(head.TopicId));
            found(head);
        });
    const QByteArray key = FieldBytes(params.Word, kKeywordWidth);
    TTopFile& keywords = *files_.KeywordSearch;
    schema::KEYWORDS_Record keyword{};
    TKey position(key);
    keywords.DataLen = sizeof keyword;
    for (bool more = keywords.btrv(engine::op::kGetGreaterOrEqual, &keyword, 0, position.bytes); more;
         keywords.DataLen = sizeof keyword, more = keywords.btrv(engine::op::kGetNext, &keyword, 0, position.bytes)) {
        // Records come in keyword order, so the first differing keyword ends the matches. The
        // whole field is compared: ALMA does not find ALMAFA. An empty word has no such stop and
        // the walk runs on to the end of the file.
        if (!params.Word.isEmpty() && QByteArray(keyword.Keyword, kKeywordWidth) != key)
            break;
        TTopicHead head{};
        const QByteArray id(keyword.TopicId, sizeof keyword.TopicId);
        if (!ReadTopicHead(*files_.TopicsRead, id, head) || !TopicPassesFilter(head, params) || byText.contains(id))
            continue;
        Add(head, found);
    }
}

void TKbaSearch::FindInCaptions(const TSearchParams& params, const TFound& found)
{
    TTopFile& topics = *files_.TopicsRead;
    TTopicHead head{};
    TKey key(QByteArray(8, '\0'));
    topics.DataLen = kTopicFixedLength;
    for (bool more = topics.btrv(engine::op::kGetFirst, &head, 0, key.bytes); more;
         topics.DataLen = kTopicFixedLength, more = topics.btrv(engine::op::kGetNext, &head, 0, key.bytes)) {
        const QString caption = TPrfStdFields::UpperHu(FieldText(head.Caption, sizeof head.Caption));
        // The word may stand anywhere in the caption, and both are in Hungarian upper case. This
        // test comes before the filters because those may read other files.
        if (!params.Word.isEmpty() && !caption.contains(params.Word))
            continue;
        if (TopicPassesFilter(head, params))
            Add(head, found);
    }
}

void TKbaSearch::FindInText(const TSearchParams& params, const TFound& found)
{
    TTopFile& topics = *files_.TopicsRead;
    std::vector<char> record(kTopicReadLength);
    TKey key(QByteArray(8, '\0'));
    const QString word = params.Word.toLower();
    topics.DataLen = kTopicReadLength;
    for (bool more = topics.btrv(engine::op::kGetFirst, record.data(), 0, key.bytes); more;
         topics.DataLen = kTopicReadLength, more = topics.btrv(engine::op::kGetNext, record.data(), 0, key.bytes)) {
        // A record that ends with the fixed part carries no text and is passed over, even when the
        // word is empty.
        if (int(topics.DataLen) <= kTopicFixedLength)
            continue;
        TTopicText topic;
        std::memcpy(&topic.Head, record.data(), kTopicFixedLength);
        // The cheap filters before the text is converted.
        if (!TopicPassesFilter(topic.Head, params))
            continue;
        uint16_t length = 0;
        std::memcpy(&length, record.data() + kTopicFixedLength, sizeof length);
        // The stored length is held to the bytes really read: a length of 500 with 100 bytes after
        // kTopicTextAt takes 100, and a record ending before that point takes 0.
        const int stored = std::max(0, std::min<int>(length, int(topics.DataLen) - kTopicTextAt));
        topic.Text = QByteArray(record.data() + kTopicTextAt, stored);
        topic.HasText = true;
        // An empty word accepts every topic that passed the filters. Otherwise the word is
        // evaluated as an expression for each text, so a faulty one throws only once a topic gets
        // this far.
        if (word.isEmpty() || EvaluateExpression(TopicPlainText(topic), word))
            Add(topic.Head, found);
    }
}

} // namespace kbas
