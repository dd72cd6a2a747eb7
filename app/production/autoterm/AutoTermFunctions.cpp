/*
 * Ties the menu code AUTOTERM to a maker that gives a new TfrmAutoTerm01 for its owner.
 */
#include "app/production/autoterm/AutoTermFunctions.h"

#include "app/frames/functions/Openers.h"
#include "app/production/autoterm/TfrmAutoTerm01.h"

void RegisterAutoTermFunctions()
{
    RegisterFunctionFactory(QStringLiteral("AUTOTERM"), [](QWidget* owner) { return new TfrmAutoTerm01(owner); });
}
