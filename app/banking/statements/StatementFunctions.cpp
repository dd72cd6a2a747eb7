/*
 * Registers two factories that open the same window class in bank or cash mode, as a child of the
 * owner's top-level window, or without a parent when no owner is given.
 */
#include "app/banking/statements/StatementFunctions.h"

#include "app/banking/statements/TBPKivonat.h"
#include "app/frames/functions/Openers.h"

void RegisterStatementFunctions()
{
    RegisterFunctionFactory(QStringLiteral("FKV32B"), [](QWidget* owner) -> QWidget* {
        return new TBPKivonat(owner ? owner->window() : nullptr, banking::TStatementMode::Bank());
    });
    RegisterFunctionFactory(QStringLiteral("FKV32P"), [](QWidget* owner) -> QWidget* {
        return new TBPKivonat(owner ? owner->window() : nullptr, banking::TStatementMode::Cash());
    });
}
