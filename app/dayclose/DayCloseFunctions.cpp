#include "app/dayclose/DayCloseFunctions.h"

#include "app/dayclose/TCloseDayForm.h"
#include "app/frames/functions/Openers.h"

void RegisterDayCloseFunctions()
{
    RegisterFunctionFactory(QStringLiteral("CLOSE"), dayclose::CreateCloseDayForm);
}
