/*
 * Ties two function names to factories, each of which builds a new window under the owner it is
 * given.
 */
#include "app/production/norm/NormFunctions.h"

#include "app/frames/functions/Openers.h"
#include "app/production/norm/TNormaToGrid.h"
#include "app/production/norm/TTepronor.h"

void RegisterNormFunctions()
{
    RegisterFunctionFactory(QStringLiteral("KESZ18"), [](QWidget* owner) { return new TTepronor(owner); });
    RegisterFunctionFactory(QStringLiteral("NORMGRID"), [](QWidget* owner) { return new TNormaToGrid(owner); });
}
