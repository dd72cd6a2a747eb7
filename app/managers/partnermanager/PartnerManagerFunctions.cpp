/*
 * Registers CreatePM as the factory for four menu codes, so all of them share one creation path.
 */
#include "app/managers/partnermanager/PartnerManagerFunctions.h"

#include "app/frames/functions/Openers.h"
#include "app/managers/partnermanager/TPM.h"

void RegisterPartnerManagerFunctions()
{
    for (const char* code : {"FKV501", "ISZ02", "KOVA02", "CRM01"})
        RegisterFunctionFactory(QLatin1String(code), CreatePM);
}
