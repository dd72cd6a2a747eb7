#include "app/ledger/jobs/JobFunctions.h"

#include "app/frames/functions/FunctionTable.h"
#include "app/ledger/jobs/TMszamElemzes.h"

void RegisterJobFunctions()
{
    RegisterFunctionFactory(QStringLiteral("FKV63"), ledger::jobs::CreateMszamElemzes);
}
