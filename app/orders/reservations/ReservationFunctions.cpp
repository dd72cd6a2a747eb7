/*
 * Binds two menu codes to the functions that create their dialogs; it must run before either code
 * is opened through the registry.
 */
#include "app/orders/reservations/ReservationFunctions.h"

#include "app/frames/functions/Openers.h"
#include "app/orders/reservations/TReserveLis.h"
#include "app/orders/reservations/TStockRes.h"

void RegisterReservationFunctions()
{
    RegisterFunctionFactory(QStringLiteral("STOCKRES"), orders::CreateStockRes);
    RegisterFunctionFactory(QStringLiteral("RESLIS"), orders::CreateReserveLis);
}
