/*
 * Ties two menu codes to the functions that create their windows, so each code must be registered
 * here before it can open one.
 */
#include "app/invoicing/deliverynotes/DeliveryNoteFunctions.h"

#include "app/frames/functions/Openers.h"
#include "app/invoicing/deliverynotes/TSzlevLis.h"
#include "app/invoicing/deliverynotes/TSzlevMain.h"
#include "app/invoicing/deliverynotes/TfrmSzallitolevelLista.h"

void RegisterDeliveryNoteFunctions()
{
    RegisterFunctionFactory(QStringLiteral("ELIS03"), deliverynotes::CreateSzlevMain);
    RegisterFunctionFactory(QStringLiteral("SZLMLIS"), deliverynotes::CreateSzallitolevelLista);
}
