// Contract closing: a numbered contract of a project (PPCONT) that freezes
// the descriptions of the project's tasks as versions (PPNVER, a memo copy
// each, the task's FrozenMemoID). It runs as a worker under the task
// manager's progress form, started by TPPCom::CloseContract; the whole
// closing is one transaction, so "&Pardon" or a failure leaves nothing of it.
#pragma once

#include "base/containers/TXThread.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace tasks {

class TPPCom;

class TPPCloseContractThread : public TXThread {
public:
    // An empty list of task ids means every task of the project.
    TPPCloseContractThread(TPPCom& com, int32_t treeId, const QString& title, const std::vector<int32_t>& taskIds,
                           const QString& text);

    // The new contract's id once the closing is committed, else -1.
    int32_t ContractID = -1;

protected:
    void DoWork() override;

private:
    bool Chosen(int32_t nodeId) const;
    bool Stopped() const { return Terminated() || Cancelled(); }

    TPPCom& com_;
    int32_t treeId_;
    QString title_;
    std::vector<int32_t> taskIds_;  // sorted
    QString text_;
};

} // namespace tasks
