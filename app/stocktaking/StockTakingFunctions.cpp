/*
 * Binds the menu codes of the stock-taking windows to the functions that create them. The creators
 * are handed over uncalled, so registering builds no window and opens no table.
 */
#include "app/stocktaking/StockTakingFunctions.h"

#include "app/frames/functions/Openers.h"
#include "app/stocktaking/TChargeLeltar.h"
#include "app/stocktaking/TFStockList.h"
#include "app/stocktaking/TGyszLeltar.h"
#include "app/stocktaking/TLeltarBiz.h"
#include "app/stocktaking/TLeltarErtekForm.h"
#include "app/stocktaking/TLeltarKonyvForm.h"
#include "app/stocktaking/TLeltarNyitoChargeForm.h"
#include "app/stocktaking/TLeltarNyitoForm.h"
#include "app/stocktaking/TLeltivForm.h"
#include "app/stocktaking/TTeljesLeltarForm.h"
#include "app/stocktaking/TfrmVakleltar02.h"

// A further window needs its header above and one line here. LTOTAL is also bound by
// RegisterStocktakingFunctions, to the same creator, so a change of that creator has to be made in
// both places. The codes are plain strings that no compiler checks against the menu.
void RegisterStockTakingFunctions()
{
    RegisterFunctionFactory(QStringLiteral("LBIZ"), stocktaking::CreateLeltarBiz);
    RegisterFunctionFactory(QStringLiteral("LIV"), stocktaking::CreateLeltivForm);
    RegisterFunctionFactory(QStringLiteral("LKON"), stocktaking::CreateLeltarKonyvForm);
    RegisterFunctionFactory(QStringLiteral("STOCKLIS"), stocktaking::CreateFStockList);
    RegisterFunctionFactory(QStringLiteral("LTOTAL"), stocktaking::CreateTeljesLeltarForm);
    RegisterFunctionFactory(QStringLiteral("VLELTAR"), stocktaking::CreateVakleltar02);
    RegisterFunctionFactory(QStringLiteral("KESZV09"), stocktaking::CreateChargeLeltar);
    RegisterFunctionFactory(QStringLiteral("LNYITO"), stocktaking::CreateLeltarNyitoForm);
    RegisterFunctionFactory(QStringLiteral("LERTEK"), stocktaking::CreateLeltarErtekForm);
    RegisterFunctionFactory(QStringLiteral("LCHARGE"), stocktaking::CreateLeltarNyitoChargeForm);
    RegisterFunctionFactory(QStringLiteral("KESZV10"), stocktaking::CreateGyszLeltar);
}
