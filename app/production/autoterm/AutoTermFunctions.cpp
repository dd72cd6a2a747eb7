#include "app/production/autoterm/AutoTermFunctions.h"

#include "app/frames/functions/FunctionTable.h"
#include "app/production/autoterm/TfrmAutoTerm01.h"

void RegisterAutoTermFunctions()
{
    RegisterFunctionFactory(QStringLiteral("AUTOTERM"), [](QWidget* owner) { return new TfrmAutoTerm01(owner); });
}
