/*
 * Reads a topic's text by its identifier and makes the bytes in which a topic is stored. A record
 * is the fixed part, a two-byte length and the text; TopicRecordBytes and TopicText must agree on
 * this layout. Each query opens the topic file anew through OpenTopics.
 */
#include "base/containers/KnowledgeBaseText.h"

#include "base/core/CodePage.h"
#include "base/core/TPrgIni.h"
#include "base/records/TTopFile.h"
#include "engine/btrcall.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <vector>

namespace {

constexpr int kFixedLength = sizeof(schema::KBADAT_Record);
constexpr int kTextAt = kFixedLength + 2;  // behind the text's length word
// 113 + 57000 = 57113 still fits the 16-bit length; a higher text limit has to stay within 65535
// in total.
constexpr uint16_t kReadLength = kTextAt + kTopicTextLimit;
static_assert(kFixedLength == 111 && kTextAt == 113, "the text follows the fixed part as in the older topic file");

// Read-only, as every record file is found (redirections included): the
// topic file, or the older one where the installation has only that.
bool OpenTopics(TTopFile& topics)
{
    topics.ErrorMsg = false;
    if (PrgIni().RootDir.isEmpty())
        return false;
    const QString help = PrgIni().RootDir + QStringLiteral("Help/");
    for (const QString& name : {QStringLiteral("KBADAT.BDT"), QStringLiteral("ZUVEZI.BDT")}) {
        if (topics.Open(help, name, QString(), -2) && topics.Status == 0)
            return true;
    }
    return false;
}

} // namespace

QByteArray TopicRecordBytes(const TKnowledgeBaseTopic& topic)
{
    // An empty result can only mean refusal, as a record without a text still has its 111 bytes.
    if (topic.Text.size() > kTopicTextLimit)
        return {};
    QByteArray record(reinterpret_cast<const char*>(&topic.Head), kFixedLength);
    if (topic.Text.isEmpty())
        return record;
    const auto length = uint16_t(topic.Text.size());
    // The low byte goes first: a length of 300 (0x012C) is stored as 2C 01.
    record.append(char(length & 0xFF)).append(char(length >> 8));
    return record + topic.Text;
}

QByteArray TopicText(QByteArrayView record)
{
    if (record.size() <= kTextAt)
        return {};
    uint16_t length = 0;
    // The length word lies at the odd offset 111, so it is copied out rather than read through a
    // pointer.
    std::memcpy(&length, record.data() + kFixedLength, sizeof length);
    // The stored length is not relied on: a record of 120 bytes that claims 500 gives the 7 bytes
    // after offset 113.
    return record.sliced(kTextAt, std::min<qsizetype>(length, record.size() - kTextAt)).toByteArray();
}

bool KnowledgeBaseExists()
{
    TTopFile topics;
    return OpenTopics(topics);
}

QString KnowledgeBaseText(const QString& topicId)
{
    TTopFile topics;
    if (topicId.trimmed().isEmpty() || !OpenTopics(topics))
        return {};
    std::vector<uint8_t> record(kReadLength);
    uint8_t key[255] = {};
    // Converted first and padded after, so that the width is counted in code page bytes; a longer
    // identifier is cut to the field.
    const QByteArray id = ToCp1250(topicId).leftJustified(sizeof schema::KBADAT_Record::TopicId, ' ', true);
    std::memcpy(key, id.constData(), id.size());
    // Set to the buffer's size before the call; after it, DataLen is taken as the length of the
    // record read.
    topics.DataLen = kReadLength;
    if (!topics.btrv(engine::op::kGetEqual, record.data(), 0, key))
        return {};
    return FromCp1250(TopicText(QByteArrayView(reinterpret_cast<const char*>(record.data()), topics.DataLen)));
}
