// The background poll of a message frame: the current user's active
// messages read on a thread of its own, each row handed on as a filled node.
// The thread never touches the tree; the frame gets every node by a queued
// call and ends or waits for the thread before it goes.
#pragma once

#include "tools/kova/controls/TXThread.h"
#include "tools/kova/data/KovaMessages.h"

#include <functional>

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
    using TRowHandler = std::function<void(const data::TMessageNodeData& node)>;

    TPollMsgThread(data::TKovaDM& dm, data::TKovaCaches& caches, int userId, TRowSource source, TRowHandler onRow,
                   TDoneEvent onDone);

protected:
    void Work() override;

private:
    data::TKovaDM& dm_;
    data::TKovaCaches& caches_;
    int userId_;
    TRowSource source_;
    TRowHandler onRow_;
};

// The poll's rows as the program reads them.
TPollMsgThread::TRowSource AssignedMessagesSource(data::TKovaDM& dm, data::TKovaCaches& caches);

}  // namespace kova::messages
