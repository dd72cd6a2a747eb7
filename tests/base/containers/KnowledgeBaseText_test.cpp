/*
 * Checks how a topic is packed into a record and its text read back: 111 fixed bytes, then a
 * two-byte length with the low byte first, then the text.
 */
#include "base/containers/KnowledgeBaseText.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// The head is filled with blanks, and the id takes its 8 characters without a closing zero.
TKnowledgeBaseTopic Topic(const QByteArray& text)
{
    TKnowledgeBaseTopic topic;
    std::memset(&topic.Head, ' ', sizeof topic.Head);
    std::memcpy(topic.Head.TopicId, "A0002487", 8);
    topic.Text = text;
    return topic;
}

TEST(KnowledgeBaseTopicRecord, TheTextFollowsTheFixedPartWithItsLength)
{
    const QByteArray none = TopicRecordBytes(Topic({}));
    EXPECT_EQ(none.size(), 111) << "a topic without a text stores the fixed part alone";
    EXPECT_EQ(TopicText(none), QByteArray());

    const QByteArray record = TopicRecordBytes(Topic("{\\rtf1 Sz\\'f6veg}"));
    ASSERT_EQ(record.size(), 113 + 17);
    EXPECT_EQ(record.left(8), "A0002487");
    EXPECT_EQ(uint8_t(record[111]) | uint8_t(record[112]) << 8, 17);
    EXPECT_EQ(TopicText(record), "{\\rtf1 Sz\\'f6veg}");
}

TEST(KnowledgeBaseTopicRecord, ATextAtTheLimitIsStoredAndALongerOneIsRefused)
{
    EXPECT_EQ(TopicRecordBytes(Topic(QByteArray(kTopicTextLimit, 'x'))).size(), 113 + kTopicTextLimit);
    // One byte over the limit gives an empty record; the text isn't cut to fit.
    EXPECT_TRUE(TopicRecordBytes(Topic(QByteArray(kTopicTextLimit + 1, 'x'))).isEmpty());
}

TEST(KnowledgeBaseTopicRecord, ALengthPastTheRecordGivesOnlyWhatTheRecordHolds)
{
    QByteArray record = TopicRecordBytes(Topic("abc"));
    // Raises the high byte, so the length reads 0x7f03, or 32515, while only 3 bytes of text
    // follow.
    record[112] = char(0x7f);
    EXPECT_EQ(TopicText(record), "abc");
    EXPECT_EQ(TopicText(record.left(112)), QByteArray()) << "a record cut inside the length";
}

} // namespace
