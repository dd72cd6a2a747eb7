#include "app/ledger/jobs/JobFunctions.h"

#include "app/frames/functions/FunctionTable.h"
#include "app/ledger/jobs/TMM.h"
#include "app/ledger/jobs/TMszamAnalitika.h"
#include "app/ledger/jobs/TMszamElemzes.h"
#include "app/ledger/jobs/TMszamSelect.h"
#include "app/ledger/jobs/TMuszamFeloszt.h"

void RegisterJobFunctions()
{
    RegisterFunctionFactory(QStringLiteral("FKV63"), ledger::jobs::CreateMszamElemzes);
    RegisterFunctionFactory(QStringLiteral("FKV68"), ledger::jobs::CreateMszamAnalitika);
    RegisterFunctionFactory(QStringLiteral("FKV681"), ledger::jobs::CreateMszamAnal1);
    RegisterFunctionFactory(QStringLiteral("FKV682"), ledger::jobs::CreateMszamSelect);
    RegisterFunctionFactory(QStringLiteral("FKV684"), ledger::jobs::CreateMuszamFeloszt);
    RegisterFunctionFactory(QStringLiteral("FKV685"), ledger::jobs::CreateMM);
}
