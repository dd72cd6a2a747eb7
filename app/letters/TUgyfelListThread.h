// The worker that lists every partner in one key order of UGYFEL: it walks
// the table through a table manager of its own (never the window's, whose
// cursor serves the rows on screen) and hands the record positions over in
// batches of 500 and once at the end. The batches reach the receiver as
// queued calls, so the worker never waits on the window thread and a plain
// wait() after Cancel() cannot hang.
#pragma once

#include "base/containers/TXThread.h"

#include <QList>

#include <functional>

class TUgyfelListThread : public TXThread {
    Q_OBJECT
public:
    static constexpr int kBatch = 500;

    // generation tells the receiver which run a batch belongs to.
    TUgyfelListThread(int keyNumber, int generation, QObject* parent = nullptr);

signals:
    void Positions(int generation, const QList<int>& positions, bool last);

protected:
    void DoWork() override;

private:
    const int keyNumber_;
    const int generation_;
};

// The positions of every partner in that key order through a table manager
// of the calling thread's own, records whose first byte is 254 left out;
// batch sees the positions so far after every 500th and stops the walk by
// answering false.
QList<int> PartnerPositionsInKeyOrder(int keyNumber, const std::function<bool(const QList<int>&)>& batch = {});
