// The statement window's loading thread: reads the posted statements of the
// mode into the window's statement list through its own read-only BIZFEJ and
// BIZTET of the business year. The window reads the list only after the
// thread has ended.
#pragma once

#include "app/banking/statements/rules/Statement.h"
#include "base/containers/TXThread.h"

class TImemFile;

class TLoadThread : public TXThread {
    Q_OBJECT
public:
    TLoadThread(const banking::TStatementMode& mode, const banking::TStatementAccounts& accounts, TImemFile& list,
                TThreadEvent onDone, QObject* parent);

protected:
    void DoWork() override;

private:
    banking::TStatementMode mode_;
    banking::TStatementAccounts accounts_;
    TImemFile& list_;
    QString folder_;
    QString year_;
};
