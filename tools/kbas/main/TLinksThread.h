// The path filler of a list: for each row's topic, the captions of its
// ancestors, read on a topic-file handle of the thread's own and handed to
// the window thread with the row's topic id. One per list; the list stops
// and awaits it before it is cleared, refilled or the tree reloads.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QThread>

#include <atomic>

namespace kbas {

class TLinksThread : public QThread {
    Q_OBJECT
public:
    // An empty id stands for a row whose path is known to be empty (a
    // top-level topic): it is not read.
    TLinksThread(QString dataDir, QList<QByteArray> topicIds, QObject* parent = nullptr);
    ~TLinksThread() override;

    // Asks the thread to stop between two reads and waits for its end.
    void Stop();

signals:
    // Queued to the window thread: the row of that index still holding that
    // topic gets the path. An empty path is not handed over: the row's
    // column is empty already.
    void PathFound(int row, const QByteArray& topicId, const QString& path);

protected:
    void run() override;

private:
    QString dataDir_;
    QList<QByteArray> topicIds_;
    std::atomic<bool> stop_{false};
};

} // namespace kbas
