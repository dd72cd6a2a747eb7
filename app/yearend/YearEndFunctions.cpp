/*
 * Ties the menu code to the factory creating the year-end window.
 */
#include "app/yearend/YearEndFunctions.h"

#include "app/frames/functions/Openers.h"
#include "app/yearend/TEvzaro.h"

void RegisterYearEndFunctions()
{
    RegisterFunctionFactory(QStringLiteral("FKV20"), yearend::CreateEvzaro);
}
