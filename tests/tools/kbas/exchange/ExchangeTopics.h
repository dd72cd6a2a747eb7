// Topic records put straight into a database's topic file, as another
// knowledge base or an earlier session left them.
#pragma once

#include "tools/kbas/data/KbaFiles.h"
#include "tools/kbas/data/KbaTopics.h"

#include "base/records/TTopFile.h"
#include "engine/btrcall.h"

#include <gtest/gtest.h>

#include <cstring>

namespace exchangetest {

inline QByteArray Id(const char* text) { return QByteArray(text, 8); }

// The topic with this id, parent and caption; its text when not empty.
inline void Put(TTopFile& topics, const char* id, const QByteArray& parent, const QString& caption,
                const QByteArray& text, int32_t order = kbas::kNewTopicOrder, uint8_t flags = 0)
{
    kbas::TTopicHead head =
        kbas::NewTopicHead(parent, caption, "000001", flags, QDateTime(QDate(2026, 3, 4), QTime(9, 7)));
    std::memcpy(head.TopicId, id, 8);
    head.SiblingPos = order;
    uint8_t key[255] = {};
    topics.DataLen = kbas::kTopicFixedLength;
    ASSERT_TRUE(topics.btrv(engine::op::kInsert, &head, 0, key)) << id;
    if (!text.isEmpty()) {
        ASSERT_EQ(kbas::WriteTopicText(topics, Id(id), text, true), kbas::TTextSave::Saved) << id;
    }
}

} // namespace exchangetest
