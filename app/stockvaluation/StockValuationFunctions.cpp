/*
 * Ties four menu codes to the functions that create the stock valuation windows.
 */
#include "app/stockvaluation/StockValuationFunctions.h"

#include "app/frames/functions/Openers.h"
#include "app/stockvaluation/TDevKeszlKarton.h"
#include "app/stockvaluation/TOnKltgLista.h"
#include "app/stockvaluation/TReElabe.h"
#include "app/stockvaluation/TfrmCikkAtminosites.h"

void RegisterStockValuationFunctions()
{
    // Only the creating function is handed over here; no window is built until a factory is
    // called.
    RegisterFunctionFactory(QStringLiteral("RELABE"), stockvaluation::CreateReElabe);
    RegisterFunctionFactory(QStringLiteral("ATMIN"), stockvaluation::CreateCikkAtminosites);
    RegisterFunctionFactory(QStringLiteral("DEVKESZ"), stockvaluation::CreateDevKeszlKarton);
    RegisterFunctionFactory(QStringLiteral("ONKLTLST"), stockvaluation::CreateOnKltgLista);
}
