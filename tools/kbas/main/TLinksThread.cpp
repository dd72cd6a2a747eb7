#include "tools/kbas/main/TLinksThread.h"

#include "tools/kbas/data/KbaFiles.h"
#include "tools/kbas/data/KbaTopics.h"

#include "base/core/Exceptions.h"
#include "base/records/TTopFile.h"

namespace kbas {

TLinksThread::TLinksThread(QString dataDir, QList<QByteArray> topicIds, QObject* parent)
    : QThread(parent), dataDir_(std::move(dataDir)), topicIds_(std::move(topicIds))
{
}

TLinksThread::~TLinksThread()
{
    Stop();
}

void TLinksThread::Stop()
{
    stop_ = true;
    wait();
}

void TLinksThread::run()
{
    try {
        TTopFile topics;
        topics.ErrorMsg = false;
        topics.Open(dataDir_, QString::fromLatin1(kTopicFileName), QString(), -2);
        if (topics.Status != 0)
            return;
        // No box from this thread: a read that fails ends the path.
        for (int row = 0; row < topicIds_.size() && !stop_; ++row) {
            if (topicIds_[row].isEmpty())
                continue;
            const QString path = AncestorPath(topics, topicIds_[row], &stop_);
            // A new row's path is empty, as a top-level topic's stays.
            if (!stop_ && !path.isEmpty())
                emit PathFound(row, topicIds_[row], path);
        }
        topics.Close();
    } catch (const std::exception&) {
        // The paths stay empty; the list is complete without them.
    }
}

} // namespace kbas
