/*
 * Binds the menu codes of the receivables listings to the functions that create their windows, so
 * a code has a factory once RegisterReceivableFunctions has run.
 */
#include "app/banking/receivables/ReceivableFunctions.h"

#include "app/banking/receivables/TAge.h"
#include "app/banking/receivables/THatarido.h"
#include "app/banking/receivables/TNyitott.h"
#include "app/banking/receivables/TPenzugy1.h"
#include "app/banking/receivables/TVevoTelj.h"
#include "app/frames/functions/Openers.h"

void RegisterReceivableFunctions()
{
    RegisterFunctionFactory(QStringLiteral("FKV11"), receivables::CreateNyitott);
    // Opens the same window class as FKV11, with its currency mode on.
    RegisterFunctionFactory(QStringLiteral("FKV11DEV"), receivables::CreateNyitottDev);
    RegisterFunctionFactory(QStringLiteral("FKV10"), receivables::CreateHatarido);
    RegisterFunctionFactory(QStringLiteral("AGE"), receivables::CreateAge);
    RegisterFunctionFactory(QStringLiteral("FKV74"), receivables::CreatePenzugy1);
    RegisterFunctionFactory(QStringLiteral("FKV75"), receivables::CreateVevoTelj);
}
