// The worker of one company folder and year of a user-list run. Its return
// value is 3 while it runs, 0 after a normal end and the stop reason (1
// stopped, 2 the editor closing) after a stop; the reason is set by the
// editor and looked at after every column.
#pragma once

#include "app/userlists/rules/UserListRun.h"
#include "base/containers/TXThread.h"

#include <atomic>

class TLisEditThread : public TXThread {
    Q_OBJECT
public:
    TLisEditThread(userlists::TUserListRun& run, const userlists::TRunTarget& target, std::atomic<int>& stopReason);

    int ReturnValue() const { return returnValue_; }

protected:
    void DoWork() override;

private:
    userlists::TUserListRun& run_;
    userlists::TRunTarget target_;
    std::atomic<int>& stopReason_;
    std::atomic<int> returnValue_{3};
};
