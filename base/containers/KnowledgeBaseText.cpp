#include "base/containers/KnowledgeBaseText.h"

#include "base/core/CodePage.h"
#include "base/core/TPrgIni.h"
#include "base/records/TTopFile.h"
#include "engine/btrcall.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

constexpr int kTopicLength = 8;
constexpr int kTextLengthAt = 111;
constexpr int kTextAt = 113;
constexpr uint16_t kReadLength = 57113;

// Read-only, as every record file is found (redirections included).
bool OpenTopics(TTopFile& topics)
{
    topics.ErrorMsg = false;
    return !PrgIni().RootDir.isEmpty()
        && topics.Open(PrgIni().RootDir + QStringLiteral("Help"), QStringLiteral("ZUVEZI.BDT"), QString(), -2)
        && topics.Status == 0;
}

} // namespace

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
    const QByteArray id = ToCp1250(topicId).leftJustified(kTopicLength, ' ', true);
    std::memcpy(key, id.constData(), kTopicLength);
    topics.DataLen = kReadLength;
    if (!topics.btrv(engine::op::kGetEqual, record.data(), 0, key) || topics.DataLen < kTextAt)
        return {};
    uint16_t length = 0;
    std::memcpy(&length, record.data() + kTextLengthAt, sizeof length);
    const int available = std::min<int>(length, topics.DataLen - kTextAt);
    return FromCp1250(QByteArrayView(reinterpret_cast<const char*>(record.data()) + kTextAt, available));
}
