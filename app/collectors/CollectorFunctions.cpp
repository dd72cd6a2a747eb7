/*
 * Registers under ERTV09 a factory that parents each new window to its owner's top-level window.
 */
#include "app/collectors/CollectorFunctions.h"

#include "app/collectors/TTuraM.h"
#include "app/frames/functions/Openers.h"

void RegisterCollectorFunction()
{
    RegisterFunctionFactory(QStringLiteral("ERTV09"), [](QWidget* owner) -> QWidget* {
        return new TTuraM(owner ? owner->window() : nullptr);
    });
}
