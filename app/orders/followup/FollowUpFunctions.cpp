/*
 * Ties two function codes to the window creators of the follow-up, so the windows can be opened by
 * code.
 */
#include "app/orders/followup/FollowUpFunctions.h"

#include "app/frames/functions/Openers.h"
#include "app/orders/followup/TSzallLisForm.h"
#include "app/orders/followup/TSzallRend.h"

void RegisterOrderFollowUpFunctions()
{
    RegisterFunctionFactory(QStringLiteral("KESZ17"), followup::CreateSzallRend);
    RegisterFunctionFactory(QStringLiteral("SZALKLIS"), followup::CreateSzallLisForm);
}
