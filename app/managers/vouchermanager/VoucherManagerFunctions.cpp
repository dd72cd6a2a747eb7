/*
 * Ties the menu code to CreateBM, which makes the manager's window.
 */
#include "app/managers/vouchermanager/VoucherManagerFunctions.h"

#include "app/frames/functions/Openers.h"
#include "app/managers/vouchermanager/TBM.h"

void RegisterVoucherManagerFunctions()
{
    RegisterFunctionFactory(QStringLiteral("FKV502"), CreateBM);
}
