/*
 * Registers a creating function under each of three menu codes; only the functions are handed
 * over, so no window is built here.
 */
#include "app/banking/clearing/ClearingFunctions.h"

#include "app/banking/clearing/TArfErt.h"
#include "app/banking/clearing/TFkerekit.h"
#include "app/banking/clearing/TKomp.h"
#include "app/frames/functions/Openers.h"

void RegisterClearingFunctions()
{
    RegisterFunctionFactory(QStringLiteral("KOMP"), clearing::CreateKomp);
    RegisterFunctionFactory(QStringLiteral("FKV111"), clearing::CreateFkerekit);
    RegisterFunctionFactory(QStringLiteral("ARFERT"), clearing::CreateArfErt);
}
