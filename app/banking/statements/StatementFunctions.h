// The menu codes of the statement window: FKV32B bank, FKV32P cash desk.
#pragma once

void RegisterStatementFunctions();
