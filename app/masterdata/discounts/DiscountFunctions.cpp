/*
 * Hands the dispatcher the two form creators uncalled, so registering the menu codes builds no
 * window itself.
 */
#include "app/masterdata/discounts/DiscountFunctions.h"

#include "app/frames/functions/Openers.h"
#include "app/masterdata/discounts/TArForm1.h"
#include "app/masterdata/discounts/TArForm2.h"

void RegisterDiscountFunctions()
{
    RegisterFunctionFactory(QStringLiteral("FKV12"), CreateArForm1);
    RegisterFunctionFactory(QStringLiteral("FKV27"), CreateArForm2);
}
