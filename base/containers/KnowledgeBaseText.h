// The texts of the knowledge base's topics, shown beside a setting that names
// its topic. The topics lie in KBADAT.BDT in the root folder's "Help"; an
// installation whose "Help" holds only the older ZUVEZI.BDT is read from it.
// Read only here; the knowledge base program writes the records, their bytes
// made by TopicRecordBytes.
#pragma once

#include "schema/records/KBADAT.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// The longest text a topic record carries.
constexpr int kTopicTextLimit = 57000;

struct TKnowledgeBaseTopic {
    schema::KBADAT_Record Head{};  // the fixed part
    QByteArray Text;                // as stored: rich text, or plain text in the Windows code page
};

// The bytes of the record: the fixed part alone without a text, else the
// fixed part, the text's length and the text. Empty when the text passes
// kTopicTextLimit.
QByteArray TopicRecordBytes(const TKnowledgeBaseTopic& topic);
// The text behind the fixed part of a stored record; empty without one, and
// never more than the record holds.
QByteArray TopicText(QByteArrayView record);

bool KnowledgeBaseExists();
// The topic's text; empty without the topic or the knowledge base.
QString KnowledgeBaseText(const QString& topicId);
