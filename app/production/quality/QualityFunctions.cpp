/*
 * Registers the factory of the quality master data window under MINPAR01.
 */
#include "app/production/quality/QualityFunctions.h"

#include "app/frames/functions/Openers.h"
#include "app/production/quality/TMinPar.h"

void RegisterQualityFunctions()
{
    RegisterFunctionFactory(QStringLiteral("MINPAR01"), CreateMinPar);
}
