// The background poll of a message frame: the current user's active
// messages read on a thread of its own, each row compared as stored with the
// row the frame listed; only new and changed rows are filled as nodes and
// handed on, in batches (a call to the window thread per row would cost a
// wake-up of its event loop each). The thread never touches the tree; the frame gets
// the nodes by queued calls and ends or waits for the thread before it goes.
#pragma once

#include "tools/kova/controls/TXThread.h"
#include "tools/kova/data/KovaMessages.h"

#include <QHash>

#include <functional>
#include <vector>

namespace kova::data {
class TKovaCaches;
class TKovaDM;
}

namespace kova::messages {

class TPollMsgThread : public kova::TXThread {
    Q_OBJECT
public:
    // The rows the poll walks (the messages addressed to the user), bound
    // and closed.
    using TRowSource = std::function<data::KovaQueryPtr(int userId)>;
    // What the frame lists, by message ID: a copy handed to the thread,
    // shared until the frame changes its own.
    using TListedRows = QHash<int, data::TMessageRow>;
    struct TPolled {
        data::TMessageRow Row;
        data::TMessageNodeData Node;
    };
    using TNodes = std::vector<TPolled>;
    // A batch of nodes in the rows' order; the last one may be short.
    using TRowHandler = std::function<void(TNodes nodes)>;
    static constexpr int BatchSize = 100;

    TPollMsgThread(data::TKovaDM& dm, data::TKovaCaches& caches, int userId, TRowSource source, TListedRows listed,
                   TRowHandler onRow, TDoneEvent onDone);

protected:
    void Work() override;

private:
    data::TKovaDM& dm_;
    data::TKovaCaches& caches_;
    int userId_;
    TRowSource source_;
    TListedRows listed_;
    TRowHandler onRow_;
};

// The poll's rows as the program reads them.
TPollMsgThread::TRowSource AssignedMessagesSource(data::TKovaDM& dm, data::TKovaCaches& caches);

}  // namespace kova::messages
