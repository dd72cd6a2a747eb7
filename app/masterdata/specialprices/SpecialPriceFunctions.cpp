/*
 * Ties ERT01 to the parameter dialog's factory, so the menu code opens that dialog first.
 */
#include "app/masterdata/specialprices/SpecialPriceFunctions.h"

#include "app/frames/functions/Openers.h"
#include "app/masterdata/specialprices/TSpecarParamForm.h"

void RegisterSpecialPriceFunctions()
{
    RegisterFunctionFactory(QStringLiteral("ERT01"), CreateSpecarParamForm);
}
