/*
 * Ties the menu codes of the checking windows to the functions that create them.
 */
#include "app/ledger/checks/CheckFunctions.h"

#include "app/frames/functions/Openers.h"
#include "app/ledger/checks/TAtKonyvel.h"
#include "app/ledger/checks/TBizElemzesForm.h"
#include "app/ledger/checks/TKonyvElemzesForm.h"
#include "app/ledger/checks/TNaplo.h"
#include "app/ledger/checks/TPBizonylat.h"

// The create functions are passed on and not called, so no window is built here. Each code must
// match its menu entry exactly.
void RegisterCheckFunctions()
{
    RegisterFunctionFactory(QStringLiteral("FKV62"), ledger::checks::CreateKonyvElemzesForm);
    RegisterFunctionFactory(QStringLiteral("FKV17"), ledger::checks::CreateAtKonyvel);
    RegisterFunctionFactory(QStringLiteral("NAPLO"), ledger::checks::CreateNaplo);
    RegisterFunctionFactory(QStringLiteral("BIZREC03"), ledger::checks::CreateBizElemzesForm);
    RegisterFunctionFactory(QStringLiteral("FKV202"), ledger::checks::CreatePBizonylat);
}
