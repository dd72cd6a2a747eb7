// The texts of the knowledge base's topics (ZUVEZI.BDT in the root folder's
// "Help"), shown beside a setting that names its topic. Read only; the
// rest of the knowledge base belongs to its own program (TBorvikaSugo).
#pragma once

#include <QString>

bool KnowledgeBaseExists();
// The topic's text; empty without the topic or the knowledge base.
QString KnowledgeBaseText(const QString& topicId);
