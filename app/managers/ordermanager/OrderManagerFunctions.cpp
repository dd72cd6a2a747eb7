/*
 * Registers the function that creates the order manager window under its code.
 */
#include "app/managers/ordermanager/OrderManagerFunctions.h"

#include "app/frames/functions/Openers.h"
#include "app/managers/ordermanager/TRM.h"

void RegisterOrderManagerFunctions() { RegisterFunctionFactory(QStringLiteral("RENDM"), managers::CreateRM); }
