/*
 * Only the factory function is handed over under TRANSZ02; no window is built here.
 */
#include "app/exchangewindows/partners/PartnerExchangeFunctions.h"

#include "app/exchangewindows/partners/TAtvitelForm.h"
#include "app/frames/functions/Openers.h"

void RegisterPartnerExchangeFunctions()
{
    RegisterFunctionFactory(QStringLiteral("TRANSZ02"), CreateAtvitelForm);
}
