/*
 * Ties menu code ERT02 to CreateAkcioForm, which makes the promotions window.
 */
#include "app/masterdata/promotions/PromotionFunctions.h"

#include "app/frames/functions/Openers.h"
#include "app/masterdata/promotions/TAkcioForm.h"

void RegisterPromotionFunctions()
{
    RegisterFunctionFactory(QStringLiteral("ERT02"), CreateAkcioForm);
}
