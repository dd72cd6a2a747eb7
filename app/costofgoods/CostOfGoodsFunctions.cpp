/*
 * Ties four menu codes to the functions that create their windows; a window can be opened by its
 * code only after this registration has run.
 */
#include "app/costofgoods/CostOfGoodsFunctions.h"

#include "app/costofgoods/TChargeElabe.h"
#include "app/costofgoods/TELABEuj.h"
#include "app/costofgoods/TElabeKonyvel.h"
#include "app/costofgoods/TfrmKoltseg.h"
#include "app/frames/functions/Openers.h"

void RegisterCostOfGoodsFunctions()
{
    RegisterFunctionFactory(QStringLiteral("KESZ05"), costofgoods::CreateELABEuj);
    RegisterFunctionFactory(QStringLiteral("ELKONYV"), costofgoods::CreateElabeKonyvel);
    RegisterFunctionFactory(QStringLiteral("CHARGE01"), costofgoods::CreateChargeElabe);
    RegisterFunctionFactory(QStringLiteral("KLTG01"), costofgoods::CreateKoltseg);
}
