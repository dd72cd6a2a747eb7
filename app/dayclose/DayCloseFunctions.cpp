#include "app/dayclose/DayCloseFunctions.h"

#include "app/dayclose/TCloseDayForm.h"
#include "app/frames/functions/FunctionTable.h"

void RegisterDayCloseFunctions()
{
    RegisterFunctionFactory(QStringLiteral("CLOSE"), dayclose::CreateCloseDayForm);
}
