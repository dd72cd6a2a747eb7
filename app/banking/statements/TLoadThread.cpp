/*
 * Fills the caller's statement list on a separate thread. The constructor copies the mode,
 * accounts, data folder and year, so DoWork reads no shared settings; the list is held by
 * reference and must outlive the thread.
 */
#include "app/banking/statements/TLoadThread.h"

#include "app/banking/statements/rules/StatementList.h"
#include "base/core/TPrgIni.h"
#include "base/records/TTopFile.h"


TLoadThread::TLoadThread(const banking::TStatementMode& mode, const banking::TStatementAccounts& accounts,
                         TImemFile& list, TThreadEvent onDone, QObject* parent)
    : TXThread(std::move(onDone), parent), mode_(mode), accounts_(accounts), list_(list),
      folder_(PrgIni().DataDir), year_(PrgIni().YearText)
{
}

void TLoadThread::DoWork()
{
    TTopFile headers(folder_, QStringLiteral("BIZFEJ") + year_ + QStringLiteral(".BDT"), -2, nullptr);
    TTopFile items(folder_, QStringLiteral("BIZTET") + year_ + QStringLiteral(".BDT"), -2, nullptr);
    // The callback lets the load notice a request to terminate.
    banking::LoadStatementList(headers, items, mode_, accounts_, list_, [this] { return Terminated(); });
}
