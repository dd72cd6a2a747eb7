/*
 * Ties the menu codes of the job-number windows to the functions that create them, in a single
 * call that registers them all.
 */
#include "app/ledger/jobs/JobFunctions.h"

#include "app/frames/functions/Openers.h"
#include "app/ledger/jobs/TKonszolidal.h"
#include "app/ledger/jobs/TKtgForm.h"
#include "app/ledger/jobs/TMAnal.h"
#include "app/ledger/jobs/TMM.h"
#include "app/ledger/jobs/TMszam02Form.h"
#include "app/ledger/jobs/TMszamAnalitika.h"
#include "app/ledger/jobs/TMszamElemzes.h"
#include "app/ledger/jobs/TMszamSelect.h"
#include "app/ledger/jobs/TMuszamFeloszt.h"
#include "app/ledger/jobs/TUkalk.h"

// A new window needs its header above and a line here. The code strings are the lookup keys, so
// each must be spelled just as the menu gives it.
void RegisterJobFunctions()
{
    RegisterFunctionFactory(QStringLiteral("FKV63"), ledger::jobs::CreateMszamElemzes);
    RegisterFunctionFactory(QStringLiteral("FKV68"), ledger::jobs::CreateMszamAnalitika);
    // FKV68 and FKV681 have creators of their own, though both lists come from the same walk in
    // JobAnalytics.cpp.
    RegisterFunctionFactory(QStringLiteral("FKV681"), ledger::jobs::CreateMszamAnal1);
    RegisterFunctionFactory(QStringLiteral("FKV682"), ledger::jobs::CreateMszamSelect);
    RegisterFunctionFactory(QStringLiteral("FKV684"), ledger::jobs::CreateMuszamFeloszt);
    RegisterFunctionFactory(QStringLiteral("FKV69"), ledger::jobs::CreateMAnal);
    RegisterFunctionFactory(QStringLiteral("FKV691"), ledger::jobs::CreateKonszolidal);
    RegisterFunctionFactory(QStringLiteral("FKV687"), ledger::jobs::CreateMszam02Form);
    RegisterFunctionFactory(QStringLiteral("UTKALK"), ledger::jobs::CreateUkalk);
    RegisterFunctionFactory(QStringLiteral("ELIS02"), ledger::jobs::CreateKtgForm);
    RegisterFunctionFactory(QStringLiteral("FKV685"), ledger::jobs::CreateMM);
}
