// The menu codes of the receivables listings: FKV11, FKV11DEV, FKV10, FKV74 and FKV75.
#pragma once

void RegisterReceivableFunctions();
